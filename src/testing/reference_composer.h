#pragma once
// For the tests: the composer and justification as their rules read, word by word and blank by
// blank on std::string, without any of the shortcuts of the real ones.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorkel {

// Blanks inserted one by one, pass after pass from the right; a line with no blank at positions
// left_margin + 2 .. length - 1 stays as it is.
inline std::string WidenedByInsertion(std::string line, int left_margin, int width) {
  const std::size_t first = static_cast<std::size_t>(left_margin) + 2;
  bool widenable = false;
  for (std::size_t position = first; position < line.size(); ++position) {
    widenable = widenable || line[position - 1] == ' ';
  }
  if (!widenable) return line;
  std::size_t position = line.size();
  while (line.size() < static_cast<std::size_t>(width)) {
    --position;
    if (line[position - 1] == ' ') line.insert(position - 1, 1, ' ');
    if (position == first) position = line.size();
  }
  return line;
}

// The line composer word by word: a word is measured, then placed, taken by the exact fit, split
// when even a fresh line cannot take it, or left for the next line after a break.
struct ReferenceComposer {
  int left_margin = 0;
  int width = 0;
  int paragraph_length = 0;
  std::string line;
  bool hyphen_pending = false;
  bool join_mark = false;
  std::int32_t phrase_counter = 0;
  std::vector<std::string> written;

  void Emit(int indent) {
    written.push_back(line);
    line = std::string(static_cast<std::size_t>(indent + left_margin), ' ');
  }

  void Compose(std::string phrase, bool capitalize) {
    ++phrase_counter;
    if (capitalize) {
      if (!phrase.empty() && phrase[0] >= 'a' && phrase[0] <= 'z') phrase[0] -= 'a' - 'A';
      ++phrase_counter;
    }
    bool last_word_joined = false;
    bool ended_at_break = false;
    while (!phrase.empty()) {
      const std::size_t delimiter = phrase.find_first_of("+-,. ");
      const std::size_t length = delimiter == std::string::npos ? phrase.size() : delimiter + 1;
      join_mark = delimiter != std::string::npos && phrase[delimiter] == '+';
      const std::size_t new_length = line.size() + length;
      if (new_length <= static_cast<std::size_t>(width)) {
        last_word_joined = join_mark;
        line += phrase.substr(0, join_mark ? length - 1 : length);
        hyphen_pending = join_mark;
        phrase.erase(0, length);
        continue;
      }
      if (new_length == static_cast<std::size_t>(width) + 1 && phrase[length - 1] == ' ') {
        line += phrase.substr(0, length);
        last_word_joined = false;
        phrase.erase(0, length);
      } else if (line.size() <= static_cast<std::size_t>(left_margin)) {
        // Too long for an ordinary fresh line: as much as fits, written unjustified.
        const std::size_t fits = static_cast<std::size_t>(width) - line.size();
        line += phrase.substr(0, fits);
        phrase.erase(0, fits);
        last_word_joined = false;
        Emit(0);
        continue;
      }
      if (line.back() == ' ') line.pop_back();
      if (last_word_joined && hyphen_pending) line += '-';
      line = WidenedByInsertion(line, left_margin, width);
      Emit(0);
      ended_at_break = phrase.empty();
    }
    const std::int32_t slots = 4 * paragraph_length;
    if (slots != 0 && phrase_counter % slots == 0 && !ended_at_break) Emit(4);
  }
};

}  // namespace vorkel
