#include "program/console_routines.h"

#include "program/program.h"
#include "terminal/screen.h"
#include "text/short_string.h"

namespace vorkel {
namespace {

constexpr int kTab = 9;
constexpr int kNumberDigits = 5;  // of 32767
// Keys from "A" to the last accented letter of the code page ring the bell in a number field.
constexpr int kFirstRefusedKey = 0x41;
constexpr int kLastRefusedKey = 0x99;

// The blanks that centre a text of this length on ScreenWidth; the spare column goes right.
int CentringIndent(const Program& p, int length) {
  return (static_cast<int>(p.settings.ScreenWidth) - length) / 2;
}

void WriteIndent(Program& p, int indent) {
  for (int i = 0; i < indent; ++i) p.console.Write(' ');
}

bool IsDigit(int key) {
  return key >= '0' && key <= '9';
}

}  // namespace

void WriteCentered(Program& p, std::uint8_t row, std::string_view text) {
  p.console.GoTo(1, row);
  p.console.ClearToEndOfRow();
  p.console.HighIntensity();
  WriteIndent(p, CentringIndent(p, static_cast<int>(text.size())));
  p.console.Write(text);
  p.console.Write(' ');
  p.console.NormalIntensity();
}

void WriteBlanks(Program& p, std::uint8_t count) {
  WriteIndent(p, count);
}

void WriteBannerRow(Program& p, std::string_view text) {
  platform::ShortString row(text);
  if (2 * row.Length() <= p.settings.ScreenWidth) {
    for (int position = row.Length(); position >= 1; --position) {
      row.Insert(position, row.At(position));
    }
  }
  WriteIndent(p, CentringIndent(p, row.Length()));
  p.console.Write(row.View());
  p.console.WriteLineEnd();
}

std::int16_t ReadNumber(Program& p, std::int16_t value) {
  // The field holds as many digits as the largest value has; one more rings the bell, so a paste
  // of digits never runs off the row.
  int digits = 0;
  if (value != 0) {
    p.console.WriteInteger(value);
    for (int rest = value; rest != 0; rest /= 10) ++digits;
  }
  for (int key = p.console.ReadKey(); key != platform::kEnterKey; key = p.console.ReadKey()) {
    if (IsDigit(key)) {
      if (digits == kNumberDigits) {
        p.console.Write(platform::kBell);
        continue;
      }
      p.console.Write(static_cast<char>(key));
      ++digits;
      // 16-bit two's complement, wrapping without a test, as the field always has.
      value = static_cast<std::int16_t>(value * 10 + (key - '0'));
    } else if (key == platform::kBackspaceKey || key == kTab) {
      if (value > 0) {
        p.console.Write("\b \b");
        --digits;
        value = static_cast<std::int16_t>(value / 10);
      }
    } else if (key >= kFirstRefusedKey && key <= kLastRefusedKey) {
      p.console.Write(platform::kBell);
    }
  }
  return value;
}

}  // namespace vorkel
