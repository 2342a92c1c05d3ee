#pragma once
// The 80 x 25 text screen as a model of cells, each a code page 437 byte and an intensity, with a
// cursor. Columns and rows count from 1. Writing follows the console's rules: 7 rings the bell,
// 8 moves left (not past column 1), 10 moves down (scrolling at the bottom), 13 goes to column 1,
// every other byte shows its glyph, and writing in column 80 moves on to the next row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "text/cp437.h"

namespace vorkel::platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  unsigned char ch = ' ';
  bool high = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  Screen() { Clear(); }

  void Clear();  // every cell blank, cursor to column 1 of row 1
  void ClearToEndOfRow();
  void GoTo(int column, int row);  // positions outside the screen are clamped to it
  void HighIntensity() { high_ = true; }
  void NormalIntensity() { high_ = false; }

  void Write(char c);
  void Write(std::string_view text);
  // A signed integer right-aligned in at least width columns.
  void WriteInteger(long value, int width = 0);
  void WriteLineEnd() { Write("\r\n"); }

  int Column() const { return column_; }
  int Row() const { return row_; }
  bool High() const { return high_; }
  const Cell& At(int column, int row) const { return RowCells(row)[column - 1]; }

  // The bytes of a row, or of columns from..to of it; tests compare screens with these.
  std::string RowText(int row) const { return RowText(row, 1, kScreenColumns); }
  std::string RowText(int row, int from, int to) const;

  // Bell characters written since the last call.
  int TakeBells() { return std::exchange(bells_, 0); }
  // Changes whenever anything visible changes, so a backend can skip presenting the same screen.
  std::uint64_t Version() const { return version_; }

 private:
  // Rows are kept as a ring, so scrolling moves the top instead of every cell.
  Cell* RowCells(int row) { return cells_[(top_ + row - 1) % kScreenRows]; }
  const Cell* RowCells(int row) const { return cells_[(top_ + row - 1) % kScreenRows]; }
  void Put(unsigned char c);
  // Writes glyphs, none of them a control character, from the cursor to the end of its row at
  // most; the number written.
  std::size_t PutRun(std::string_view glyphs);
  void NextRow();
  void Scroll();

  Cell cells_[kScreenRows][kScreenColumns];
  int top_ = 0;  // the index in cells_ of row 1
  int column_ = 1;
  int row_ = 1;
  bool high_ = false;
  int bells_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace vorkel::platform
