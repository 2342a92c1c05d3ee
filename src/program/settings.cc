/*
 * Turns the two command-line arguments into a phrase file name and a sentence count, and puts the
 * program into its start-up state. InitSettings calls the helpers, writes the usual values into
 * the settings and empties the store. The line width is derived only once the fields it depends on
 * are set.
 */
#include "program/settings.h"

#include "program/program.h"
#include "text/convert.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

constexpr std::int16_t kDefaultSentenceCount = kSettingLimits.SentenceCount.usual;

}  // namespace

// The wildcards a user may type for "the usual file" stand for the default name.
bool MeansDefaultPhraseFile(std::string_view argument) {
  return argument.empty() || argument == "*.*" || argument == "*";
}

void UpperCaseFirstLetter(platform::ShortString& name) {
  if (!name.Empty()) name.At(1) = static_cast<char>(platform::UpperCaseAscii(name.At(1)));
}

platform::GivenFileName PhraseFileNameFrom(std::string_view argument) {
  platform::GivenFileName given = platform::FileNameFromSystem(
      MeansDefaultPhraseFile(argument) ? kDefaultPhraseFileName : argument, kFileNameLength);
  // Copied before the upper-casing: for "story.txt" typed keeps the small s, while name and system
  // become "Story.txt".
  given.typed = given.system;
  UpperCaseFirstLetter(given.name);
  UpperCaseFirstLetter(given.system);
  return given;
}

std::int16_t SentenceCountFrom(std::string_view argument) {
  if (argument.empty()) return kDefaultSentenceCount;
  return platform::TextToInteger(argument).value_or(kDefaultSentenceCount);
}

std::uint8_t DeriveLineWidth(const Settings& settings) {
  // Subtracted as int, then cut to 8 bits: a width of 20 and a margin of 25 give -5, kept as 251.
  return static_cast<std::uint8_t>(static_cast<int>(settings.ScreenWidth) -
                                   static_cast<int>(settings.RightMargin));
}

void InitSettings(Program& p, std::string_view argument1, std::string_view argument2) {
  Settings& s = p.settings;
  RunState& run = p.run;
  s.InputFileArgument = PhraseFileNameFrom(argument1);
  s.InputFileName = s.InputFileArgument.name;
  s.SentenceCount = SentenceCountFrom(argument2);
  s.BatchSentenceCount = 0;
  s.ToPrinter = false;
  run.LastPhrase.Assign(" ");
  s.ToDisk = false;
  s.ToSynth = false;
  s.ToScreen = true;
  run.Capitalize = false;
  s.ScreenWidth = kSettingLimits.ScreenWidth.usual;
  s.RightMargin = kSettingLimits.RightMargin.usual;
  s.LeftMargin = kSettingLimits.LeftMargin.usual;
  run.PhraseCounter = 0;
  s.ParagraphLength = kSettingLimits.ParagraphLength.usual;
  s.StatementPercent = kSettingLimits.StatementPercent.usual;
  // Needs ScreenWidth and RightMargin set above: 80 - 5 gives 75, whatever the fields held before.
  s.LineWidth = DeriveLineWidth(s);
  ResetStore(p.store);
}

}  // namespace vorkel
