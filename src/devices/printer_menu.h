#pragma once
// The printer control menu: type styles and sizes, the bell test and the reset, one key each.

namespace vorkel {

struct Program;

// Draws the menu and sends each chosen item's sequence to Lst until Enter.
void PrinterMenu(Program& p);

}  // namespace vorkel
