#pragma once
// The three standard descriptors, as every program may take them for granted: one started with
// any of them closed would hand that number to the first file it opens, and its messages or pages
// would go into that file.
namespace vorkel::platform {

// Which of them were closed at start.
struct ClosedAtStart {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call first in main().
ClosedAtStart OpenMissingStandardFiles();

}  // namespace vorkel::platform
