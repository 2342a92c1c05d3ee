/*
 * Keeps a grid of character cells and a 1-based cursor, and applies terminal-style output to them.
 * Printable characters go through Put, which stores a cell and advances the cursor; a full row or
 * a line feed leads to NextRow, which scrolls at the bottom. Public calls that change cells,
 * cursor or bells also raise version_.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstdio>

namespace vorkel::platform {

void Screen::Clear() {
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{});
  column_ = 1;
  row_ = 1;
  ++version_;
}

void Screen::ClearToEndOfRow() {
  std::fill(cells_[row_ - 1] + column_ - 1, cells_[row_ - 1] + kScreenColumns, Cell{});
  ++version_;
}

void Screen::GoTo(int column, int row) {
  column_ = std::clamp(column, 1, kScreenColumns);
  row_ = std::clamp(row, 1, kScreenRows);
  ++version_;
}

void Screen::Write(char c) {
  const auto byte = static_cast<unsigned char>(c);
  switch (byte) {
    case 7:
      ++bells_;
      break;
    case 8:
      if (column_ > 1) --column_;
      break;
    case 10:
      NextRow();
      break;
    case 13:
      column_ = 1;
      break;
    default:
      Put(byte);
      // Put has already raised the version, so the shared step below is skipped.
      return;
  }
  ++version_;
}

void Screen::Write(std::string_view text) {
  for (char c : text) Write(c);
}

void Screen::WriteInteger(long value, int width) {
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%ld", value);
  // Blanks fill only what the digits leave: -12 in width 4 gets one, and a number wider than its
  // width is written whole.
  for (int i = length; i < width; ++i) Put(' ');
  Write(std::string_view(digits, length));
}

std::string Screen::RowText(int row, int from, int to) const {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += static_cast<char>(cells_[row - 1][column - 1].ch);
  }
  return text;
}

int Screen::TakeBells() {
  const int bells = bells_;
  bells_ = 0;
  return bells;
}

void Screen::Put(unsigned char c) {
  cells_[row_ - 1][column_ - 1] = Cell{c, high_};
  ++version_;
  if (++column_ > kScreenColumns) {
    column_ = 1;
    NextRow();
  }
}

void Screen::NextRow() {
  if (row_ < kScreenRows) {
    ++row_;
  } else {
    Scroll();
  }
}

void Screen::Scroll() {
  // Rows lie one after another, so a single forward copy moves all of them up; the target starts
  // before the source, as an overlapping std::copy needs.
  std::copy(&cells_[1][0], &cells_[0][0] + kScreenRows * kScreenColumns, &cells_[0][0]);
  std::fill(std::begin(cells_[kScreenRows - 1]), std::end(cells_[kScreenRows - 1]), Cell{});
}

}  // namespace vorkel::platform
