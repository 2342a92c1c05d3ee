#pragma once
// The main loop: one key at a time on row 23 until X.

namespace vorkel {

struct Program;

void MainMenu(Program& p);

}  // namespace vorkel
