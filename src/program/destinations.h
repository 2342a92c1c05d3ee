#pragma once
// The switched-on outputs as the main screen's status row shows them, shared by the main screen
// and the output choice, which rewrites that field in place.

namespace vorkel {

struct Program;

// The switched-on outputs at the cursor ("Kirjoitin", ",Levy", ",Syntetisaattori" or "Pääte").
void WriteDestinations(Program& p);

}  // namespace vorkel
