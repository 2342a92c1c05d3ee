/*
 * Turns written bytes into cells, cursor moves and bell counts. Write hands text to PutRun, which
 * stores a stretch of glyphs up to the row's end; a byte that PutRun leaves goes through the
 * single-byte Write. Both paths move down through NextRow, which on the last row scrolls by
 * turning the ring of rows.
 */
#include "terminal/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vorkel::platform {
namespace {

// The bytes that move the cursor or ring instead of showing a glyph.
constexpr bool IsControl(unsigned char byte) {
  return byte == kBell || byte == 8 || byte == 10 || byte == 13;
}

// Whether any of eight bytes lies below 0Eh, where every control byte lies; such bytes are
// then looked at one by one.
bool AnyBelowControlLimit(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  std::uint64_t eight;
  std::memcpy(&eight, bytes, 8);
  // Subtracting 0Eh sets the top bit of a smaller byte: 0Dh gives FFh, while 41h gives 33h. The
  // ~eight term drops bytes from 80h up, such as E4h, which would keep their top bit. A borrow can
  // mark only a byte above one that is truly small, so the yes or no stays right.
  return ((eight - kOnes * 0x0E) & ~eight & (kOnes * 0x80)) != 0;
}

}  // namespace

void Screen::Clear() {
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{});
  top_ = 0;
  column_ = 1;
  row_ = 1;
  ++version_;
}

void Screen::ClearToEndOfRow() {
  std::fill(RowCells(row_) + column_ - 1, RowCells(row_) + kScreenColumns, Cell{});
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
    case kBell:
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
      // Put has already moved the version on.
      return;
  }
  ++version_;
}

void Screen::Write(std::string_view text) {
  while (!text.empty()) {
    const std::size_t glyphs = PutRun(text);
    // The row has room for at least one glyph here, so zero means that the first byte is a control
    // byte.
    if (glyphs == 0) {
      Write(text.front());
      text.remove_prefix(1);
    } else {
      text.remove_prefix(glyphs);
    }
  }
}

void Screen::WriteInteger(long value, int width) {
  // The longest 64-bit value takes 20 characters with its sign, and the closing null one more.
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%ld", value);
  for (int i = length; i < width; ++i) Put(' ');
  Write(std::string_view(digits, length));
}

std::string Screen::RowText(int row, int from, int to) const {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += static_cast<char>(At(column, row).ch);
  }
  return text;
}

std::size_t Screen::PutRun(std::string_view glyphs) {
  const std::size_t room = static_cast<std::size_t>(kScreenColumns - column_ + 1);
  const std::size_t most = std::min(room, glyphs.size());
  std::size_t count = 0;
  while (count + 8 <= most && !AnyBelowControlLimit(glyphs.data() + count)) count += 8;
  while (count < most && !IsControl(static_cast<unsigned char>(glyphs[count]))) ++count;
  if (count == 0) return 0;
  Cell* cell = RowCells(row_) + column_ - 1;
  const bool high = high_;  // a local, so the stores below cannot be taken to change it
  for (std::size_t i = 0; i < count; ++i) {
    cell[i] = Cell{static_cast<unsigned char>(glyphs[i]), high};
  }
  ++version_;
  column_ += static_cast<int>(count);
  // Two glyphs from column 79 give 81, so the cursor wraps at once and column_ stays within 1..80.
  if (column_ > kScreenColumns) {
    column_ = 1;
    NextRow();
  }
  return count;
}

void Screen::Put(unsigned char c) {
  RowCells(row_)[column_ - 1] = Cell{c, high_};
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
  top_ = (top_ + 1) % kScreenRows;
  // With top_ moved, row 25 is the storage of the old row 1, so its stale text must be blanked.
  std::fill(RowCells(kScreenRows), RowCells(kScreenRows) + kScreenColumns, Cell{});
}

}  // namespace vorkel::platform
