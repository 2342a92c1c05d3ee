#pragma once
// The shared settings: the values the user can set, the output switches and the file names.
// Filled at start-up from the defaults and the command line; nothing is saved at exit.
#include <cstdint>
#include <string_view>

#include "platform/file_names.h"
#include "text/short_string.h"

namespace vorkel {

struct Program;

inline constexpr int kFileNameLength = 13;
inline constexpr std::string_view kDefaultPhraseFileName = "Tarvakki.Fzk";

// A numeric setting's limits, which the settings menu and a batch run's options keep it within,
// and its value at start-up.
struct SettingLimits {
  std::int16_t lowest;
  std::int16_t highest;
  std::int16_t usual;
};

// The numeric settings' limits, read by the settings menu, the batch options and their usage text.
struct NumericSettingLimits {
  SettingLimits SentenceCount{1, 5000, 6};
  SettingLimits ScreenWidth{30, 150, 80};
  SettingLimits RightMargin{1, 25, 5};
  SettingLimits LeftMargin{1, 25, 3};
  SettingLimits ParagraphLength{1, 5000, 6};
  SettingLimits StatementPercent{0, 100, 12};
};
inline constexpr NumericSettingLimits kSettingLimits{};

struct Settings {
  // SentenceCount is within its limits from the menu; the command line's is not checked.
  std::int16_t SentenceCount = kSettingLimits.SentenceCount.usual;
  std::int32_t BatchSentenceCount = 0;  // a batch run's count, up to a million; 0: SentenceCount
  std::uint8_t ScreenWidth = kSettingLimits.ScreenWidth.usual;
  std::int8_t RightMargin = kSettingLimits.RightMargin.usual;
  std::int8_t LeftMargin = kSettingLimits.LeftMargin.usual;
  std::uint8_t LineWidth = kSettingLimits.ScreenWidth.usual - kSettingLimits.RightMargin.usual;
  std::int16_t ParagraphLength = kSettingLimits.ParagraphLength.usual;
  std::int8_t StatementPercent = kSettingLimits.StatementPercent.usual;
  bool ToPrinter = false;
  bool ToDisk = false;
  bool ToSynth = false;
  bool ToScreen = true;                 // off in a batch run: the run's lines are shown to nobody
  platform::ShortString InputFileName;  // at most 13 characters
  platform::GivenFileName InputFileArgument;  // the command line's name with its own bytes
  platform::ShortString PrevInputFileName;  // the name before the latest entry (file names dialog)
  platform::ShortString OutputFileName;     // at most 13 characters
};

// Whether argument 1 asks for the default phrase file: "", "*" or "*.*".
bool MeansDefaultPhraseFile(std::string_view argument);
// The phrase file name from argument 1 (UTF-8): the default for "", "*" and "*.*", cut to 13
// characters, the first letter upper-cased (a..z only), with the bytes that open it and the bytes
// as typed.
platform::GivenFileName PhraseFileNameFrom(std::string_view argument);
// The first letter upper-cased, a..z only.
void UpperCaseFirstLetter(platform::ShortString& name);
// The sentence count from argument 2: 6 when absent or not a number, else the value unchecked.
std::int16_t SentenceCountFrom(std::string_view argument);
// ScreenWidth - RightMargin in 8 bits.
std::uint8_t DeriveLineWidth(const Settings& settings);

// Sets every field of the settings and the run state's first values from the defaults and the
// two command-line arguments (empty when absent), derives LineWidth and resets the phrase store.
void InitSettings(Program& p, std::string_view argument1, std::string_view argument2);

}  // namespace vorkel
