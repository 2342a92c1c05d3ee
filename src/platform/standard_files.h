#pragma once
// The three standard descriptors, as every program may take them for granted: one started with
// any of them closed would hand that number to the first file it opens, and its messages or pages
// would go into that file.
namespace vorkel::platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call first in main().
void OpenMissingStandardFiles();

}  // namespace vorkel::platform
