#include "dialogs/help_viewer.h"

#include "platform/data_files.h"
#include "program/console_routines.h"
#include "program/program.h"
#include "text/cp437.h"
#include "text/short_string.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr std::string_view kHelpFileName = "Vorkel.doc";
constexpr std::string_view kPageBreakLine = "$tauko";
constexpr std::uint8_t kPagePromptRow = 23;  // on the viewer's own screen

void WaitForReader(Program& p) {
  WriteCentered(p, kPagePromptRow, "Paina mitä tahansa näppäintä luettuasi"_cp);
  p.console.ReadKey();
}

bool OpenHelpFile(Program& p) {
  p.HelpFile.Assign(platform::FindDataFile(kHelpFileName).View());  // else the installed copy
  p.HelpFile.Reset();
  if (p.HelpFile.IoResult() != 0) return false;
  // A manual saved on Linux (LF line ends, UTF-8) reads as its code page 437 CR LF twin, as a
  // phrase file does; a character the code page lacks shows as "?".
  p.HelpFile.DetectForm();
  return true;
}

// Lines as the file has them; a "$tauko" line ends the page instead of being shown.
void ShowHelpPages(Program& p) {
  ShortString line;
  while (!p.HelpFile.Eof()) {
    p.HelpFile.ReadLine(line);
    p.HelpFile.SkipLine();
    if (line == kPageBreakLine) {
      WaitForReader(p);
      p.console.ClearScreen();
    } else {
      p.console.Write(line.View());
      p.console.WriteLineEnd();
    }
  }
}

}  // namespace

void HelpViewer(Program& p) {
  p.console.NormalIntensity();
  if (!OpenHelpFile(p)) {
    p.MainScreen->ShowMessage("En pysty löytämään 'Vorkel.doc' ohjetiedostoa !!"_cp);
    p.console.ReadKey();
    return;
  }
  p.console.ClearScreen();
  ShowHelpPages(p);
  p.HelpFile.Close();
  p.HelpFile.IoResult();  // a read failure left pending would fail the next viewing's open
  p.console.WriteLineEnd();
  WaitForReader(p);
  p.console.ClearScreen();
}

}  // namespace vorkel
