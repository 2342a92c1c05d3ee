#pragma once
// The file names dialog: another phrase file to load, and the disk output file named or dropped.

namespace vorkel {

struct Program;

void FileNamesDialog(Program& p);

}  // namespace vorkel
