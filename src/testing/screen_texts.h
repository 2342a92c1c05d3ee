#pragma once
// The program's screen texts that tests look for, in code page 437 and in one place: a test that
// finds one of them on the screen states it here, not again in its own file.
#include <string_view>

#include "text/cp437.h"

namespace vorkel::screen_texts {

using platform::operator""_cp;

inline constexpr std::string_view kHeading = "- Tekstigeneraattori versio 3.02";
// The main menu's prompt as the menu centres it, with a blank behind.
inline constexpr std::string_view kMenuPrompt = "Syötä valintakoodi tai 'Enter' aloittaaksesi "_cp;
inline constexpr std::string_view kPrinterMenuPrompt =
    "Syötä valintakoodi tai ENTER päästäksesi päämenuun"_cp;
inline constexpr std::string_view kOutputPrompt =
    "'K'=Kirjoitin  'S'=Syntetisaattori  'ENTER'=Päätetulostus"_cp;
// After a run and under a help page.
inline constexpr std::string_view kEndPrompt = "Paina mitä tahansa näppäintä luettuasi"_cp;
inline constexpr std::string_view kNotFound = "Syöttötiedostoa ei löytynyt"_cp;
// A refused phrase file's message up to its line number.
inline constexpr std::string_view kRefusal = "Virheellinen syöttötiedosto, rivi "_cp;
inline constexpr std::string_view kDiskFailed = "*** Tulostustiedostoon ei voitu kirjoittaa ***"_cp;
inline constexpr std::string_view kPrinterFailed = "*** Kirjoitinyhteys ei toimi ***";
inline constexpr std::string_view kSynthFailed = "*** Syntetisaattoriyhteys ei toimi ***";

}  // namespace vorkel::screen_texts
