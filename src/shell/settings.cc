// Not built yet.
#include "shell/settings.h"
#include "shell/program.h"

namespace vorkel {

platform::ShortString PhraseFileNameFrom(std::string_view) { return {}; }
std::int16_t SentenceCountFrom(std::string_view) { return 6; }
// The difference is narrowed to eight bits: a ScreenWidth of 80 with a RightMargin of 5 gives 75.
std::uint8_t DeriveLineWidth(const Settings& s) { return static_cast<std::uint8_t>(s.ScreenWidth - s.RightMargin); }
void InitSettings(Program&, std::string_view, std::string_view) {}

}  // namespace vorkel
