#include "puhe/reports.h"

#include <cstdint>
#include <string_view>

#include "companion/outside_text.h"
#include "text/counted.h"

namespace vorkel::puhe {
namespace {

using platform::Counted;

struct KnownFailure {
  std::string_view sign;  // a piece of espeak-ng's message, or of the sound system's under it
  std::string_view finnish;
};

// The failures users meet: a missing Finnish voice, no sound device.
constexpr KnownFailure kKnownFailures[] = {
    {"voice does not exist", "suomen ääntä ei ole: asenna Debian-paketti espeak-ng-data"},
    {"Failed to read voice", "suomen ääntä ei ole: asenna Debian-paketti espeak-ng-data"},
    {"ALSA", "äänilaite puuttuu tai on varattu"},
    {"audio", "äänilaite puuttuu tai on varattu"},
    {"PulseAudio", "äänilaite puuttuu tai on varattu"},
};

// What of espeak-ng's messages a report quotes: one line of a terminal row at most.
constexpr std::size_t kMostQuotedBytes = 80;

// The first line, safe for the terminal and cut short (never inside a character).
std::string FirstLine(const std::string& messages) {
  std::string line = companion::TerminalSafe(messages.substr(0, messages.find('\n')));
  if (line.size() <= kMostQuotedBytes) return line;
  std::size_t end = kMostQuotedBytes;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return line.substr(0, end) + "…";
}

}  // namespace

std::string SpeechFailureReason(int status, const std::string& messages) {
  if (status == kSpeechNotStarted || status == kSpeechCommandNotFound) {
    return "espeak-ng ei käynnisty: asenna Debian-paketti espeak-ng";
  }
  if (status == kSpeechTooMuchAudio) {
    return "espeak-ng antoi tekstille yli " + std::to_string(kMostSpeechAudioBytes >> 20) +
           " Mt ääntä";
  }
  if (messages.empty()) return "espeak-ng päättyi paluuarvolla " + std::to_string(status);
  const std::string original = FirstLine(messages);
  for (const KnownFailure& known : kKnownFailures) {
    if (original.find(known.sign) != std::string::npos) {
      return std::string(known.finnish) + " (" + original + ")";
    }
  }
  return "espeak-ng ilmoitti virheestä (" + original + ")";
}

std::vector<std::string> TallyReport(const VoiceTally& tally, const std::string& log_path) {
  std::vector<std::string> lines;
  if (tally.dropped > 0) {
    lines.push_back(Counted(tally.dropped, "teksti", "tekstiä") + " jäi puhumatta");
  }
  if (tally.failed > 0) {
    // "3 tekstissä" agrees with any number; the total's ending follows how it is said.
    lines.push_back(
        "puhe epäonnistui " + platform::GroupedNumber(static_cast<std::uint64_t>(tally.failed)) +
        " tekstissä " +
        platform::CountElative(static_cast<std::uint64_t>(tally.failed + tally.spoken)) + ": " +
        tally.first_failure);
  }
  if (!tally.log_failure.empty()) {
    lines.push_back("lokiin ei voi kirjoittaa: " + log_path + ": " + tally.log_failure);
  } else if (tally.failed > 0) {
    lines.push_back(log_path.empty() ? "espeak-ng:n viestit saa talteen valitsimella --log TIEDOSTO"
                    : log_path == "-" ? "espeak-ng:n viestit ovat virhetulosteessa"
                                      : "espeak-ng:n viestit ovat tiedostossa " + log_path);
  }
  return lines;
}

}  // namespace vorkel::puhe
