/*
 * Writes the names of the switched-on outputs at the cursor, separated by commas, in the fixed
 * order printer, disk, synthesizer.
 */
#include "program/destinations.h"

#include <string_view>

#include "platform/cp437.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

constexpr std::string_view kTerminalOnly = "Pääte"_cp;
constexpr std::string_view kPrinter = "Kirjoitin";
constexpr std::string_view kDisk = "Levy";
constexpr std::string_view kSynth = "Syntetisaattori";

void WritePiece(Program& p, std::string_view piece, bool& first) {
  if (!first) p.console.Write(',');
  p.console.Write(piece);
  first = false;
}

}  // namespace

void WriteDestinations(Program& p) {
  const Settings& s = p.settings;
  p.console.NormalIntensity();
  // Stays true until a name is written, so it both holds back the leading comma and, at the end,
  // tells that no output is on.
  bool first = true;
  if (s.ToPrinter) WritePiece(p, kPrinter, first);
  if (s.ToDisk) WritePiece(p, kDisk, first);
  if (s.ToSynth) WritePiece(p, kSynth, first);
  if (first) p.console.Write(kTerminalOnly);
}

}  // namespace vorkel
