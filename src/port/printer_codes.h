#pragma once
// The printer menu's items: each label and the bytes its key sends to the port, keys A..J in
// order. The printer menu sends them; the two companions tell the port's traffic by them.
#include <array>
#include <string_view>

#include "text/cp437.h"

namespace vorkel::port {

struct PrinterControl {
  std::string_view label;  // code page 437
  std::string_view bytes;  // one write to Lst
};

namespace printer_codes_literals {
using platform::operator""_cp;
using namespace std::string_view_literals;

// I and J are fixed lines that carry their own letter.
inline constexpr std::array<PrinterControl, 10> kPrinterControls = {{
    {"Kursivoitu teksti"_cp, "\x1B\x34"sv},
    {"Nlq-teksti"_cp, "\x1B\x42\x04"sv},
    {"Pica-kirjasinkoko"_cp, "\x1B\x42\x01"sv},
    {"Elite-kirjasinkoko"_cp, "\x1B\x42\x02"sv},
    {"Tihennetty kirjasinkoko"_cp, "\x1B\x42\x03"sv},
    {"Korostettu teksti"_cp, "\x1B\x45"sv},
    {"Vahvistettu teksti"_cp, "\x1B\x47"sv},
    {"Petiittiteksti"_cp, "\x1B\x53\x01\x1B\x41\x06\x1B\x42\x03"sv},
    {"I:Testaa kirjoitinyhteys äänimerkillä"_cp, "\x07"sv},
    {"J:Nollaa kirjoittimen asetukset"_cp, "\x1B\x40"sv},
}};
}  // namespace printer_codes_literals

using printer_codes_literals::kPrinterControls;

inline constexpr char kEsc = 0x1B;

}  // namespace vorkel::port
