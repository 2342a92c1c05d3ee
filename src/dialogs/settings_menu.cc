// Not built yet.
#include "dialogs/settings_menu.h"
#include "shell/program.h"

namespace vorkel {

void SettingsMenu(Program&) {}
std::int16_t AskSetting(Program&, std::string_view, std::int16_t, std::int16_t, std::int16_t current) { return current; }

}  // namespace vorkel
