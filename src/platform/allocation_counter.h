#pragma once
// Counts the program's heap allocations. Linked only into the tests and benchmarks that show a
// run allocates nothing: it replaces the global operator new of the program that links it.

namespace vorkel::platform {

// Allocations (operator new and new[]) made by this program so far.
long Allocations();

}  // namespace vorkel::platform
