#pragma once
// A string of at most 255 single-byte characters (code page 437) in fixed storage, never on the
// heap. Positions are 1-based; operations that would pass 255 characters cut the result there.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace vorkel::platform {

class ShortString {
 public:
  static constexpr int kCapacity = 255;

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view text) { Assign(text); }  // NOLINT: strings convert freely
  constexpr ShortString(const ShortString&) = default;
  // Fixed-size steps: the members below that say so copy or fill 64 or 128 bytes inside the
  // strings' own storage, whatever the length, so a short text goes without a branch on its
  // length; the tests compare each with its plain form. Each saves some 5 to 10 % of a batch run.

  // Up to 128 characters in fixed-size steps.
  constexpr ShortString& operator=(const ShortString& other) {
    if (this == &other) return *this;
    if (std::is_constant_evaluated() || other.length_ > 2 * kStep) {
      std::copy_n(other.bytes_, kCapacity, bytes_);
    } else {
      CopyInSteps(bytes_, other.bytes_, other.length_);
    }
    length_ = other.length_;
    return *this;
  }

  constexpr int Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  constexpr std::string_view View() const { return {bytes_, length_}; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT

  // The character at a position 1..Length().
  constexpr char At(int position) const { return bytes_[position - 1]; }
  constexpr char& At(int position) { return bytes_[position - 1]; }
  constexpr char Last() const { return bytes_[length_ - 1]; }

  constexpr void Clear() { length_ = 0; }
  // The text may lie inside this string: it is copied forward.
  constexpr void Assign(std::string_view text) {
    length_ = static_cast<unsigned char>(std::min<std::size_t>(text.size(), kCapacity));
    std::copy_n(text.data(), length_, bytes_);
  }
  // Appending to a full string changes nothing.
  constexpr void Append(char c) {
    if (length_ < kCapacity) bytes_[length_++] = c;
  }
  constexpr void Append(std::string_view text) {
    const int room = kCapacity - length_;
    const int count = std::min<int>(room, static_cast<int>(text.size()));
    std::copy_n(text.data(), count, bytes_ + length_);
    length_ = static_cast<unsigned char>(length_ + count);
  }
  // Up to 64 characters in one fixed-size step.
  constexpr void AppendRepeated(char c, int count) {
    const int added = std::clamp(count, 0, kCapacity - length_);
    if (!std::is_constant_evaluated() && added <= kStep && length_ + kStep <= kCapacity) {
      std::memset(bytes_ + length_, c, kStep);
    } else {
      std::fill_n(bytes_ + length_, added, c);
    }
    length_ = static_cast<unsigned char>(length_ + added);
  }
  // Appends the count characters of from that begin at its index first, all of them inside from
  // (which may be this string). Up to 128 characters in fixed-size steps.
  void AppendPart(const ShortString& from, int first, int count) {
    const int step = StepFor(count);
    if (first + step <= kCapacity && length_ + step <= kCapacity) {
      CopyInSteps(bytes_ + length_, from.bytes_ + first, count);
      length_ = static_cast<unsigned char>(length_ + count);
    } else {
      Append(from.View().substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
    }
  }
  // Appends the count characters from from on, which has room past them for the fixed-size
  // steps (128 bytes) and lies outside this string. Up to 128 characters in fixed-size steps.
  void AppendText(const char* from, int count) {
    if (length_ + StepFor(count) <= kCapacity) {
      std::memcpy(bytes_ + length_, from, kStep);
      if (count > kStep) std::memcpy(bytes_ + length_ + kStep, from + kStep, kStep);
      length_ = static_cast<unsigned char>(length_ + count);
    } else {
      Append(std::string_view(from, static_cast<std::size_t>(count)));
    }
  }
  // Assign for the count characters of storage that begin at its index first, all of them inside
  // storage (which lies outside this string). Up to 128 characters in fixed-size steps, read
  // from the storage past them when it has room for the steps from first on.
  void AssignPartOf(std::string_view storage, std::size_t first, std::size_t count) {
    const auto step = static_cast<std::size_t>(
        StepFor(static_cast<int>(std::min<std::size_t>(count, kCapacity))));
    if (step <= kCapacity && storage.size() - first >= step) {
      CopyInSteps(bytes_, storage.data() + first, static_cast<int>(count));
      length_ = static_cast<unsigned char>(count);
    } else {
      Assign(storage.substr(first, count));
    }
  }
  // Inserts c before position (1..Length()+1); a full string loses its last character.
  constexpr void Insert(int position, char c) {
    if (position < 1 || position > length_ + 1 || position > kCapacity) return;
    const int kept = std::min<int>(length_, kCapacity - 1);
    for (int i = kept; i >= position; --i) bytes_[i] = bytes_[i - 1];
    bytes_[position - 1] = c;
    length_ = static_cast<unsigned char>(kept + 1);
  }
  // Blanks to insert: count of them before the character at index at.
  struct BlankRun {
    int at;
    int count;
  };
  // Inserts each run's blanks, the runs given from the right (descending at, each inside the
  // string or at its end). The string from the leftmost run on is built widened in fixed-size
  // steps and copied back. Runs that would carry the string past its capacity change nothing.
  void InsertBlankRuns(const BlankRun* runs, int count) {
    int shift = 0;
    for (int r = 0; r < count; ++r) shift += runs[r].count;
    if (count <= 0 || shift <= 0 || length_ + shift > kCapacity) return;
    char wide[kCapacity + 2 * kStep];  // room past the end for the steps
    int filled = 0;
    for (int r = count - 1; r >= 0; --r) {
      FillInSteps(wide + filled, ' ', runs[r].count);
      filled += runs[r].count;
      const int stop = r > 0 ? runs[r - 1].at : length_;
      CopyOut(wide + filled, runs[r].at, stop - runs[r].at);
      filled += stop - runs[r].at;
    }
    const int first = runs[count - 1].at;
    if (first + StepFor(filled) <= kCapacity) {
      CopyInSteps(bytes_ + first, wide, filled);
    } else {
      std::memcpy(bytes_ + first, wide, static_cast<std::size_t>(filled));
    }
    length_ = static_cast<unsigned char>(length_ + shift);
  }
  // Blanks doubled: each blank at index base + k, for each bit k of bits, gains one more. Most
  // justified lines widen so, and this form needs no list of runs.
  struct DoubledBlanks {
    std::uint64_t bits;
    int base;
    int count;  // of bits
  };
  // InsertBlankRuns for the doubled blanks.
  void DoubleBlanks(DoubledBlanks doubled) {
    BlankRun runs[64];
    int count = 0;
    for (std::uint64_t bits = doubled.bits; bits != 0;
         bits &= ~(std::uint64_t{1} << (63 - std::countl_zero(bits))))
      runs[count++] = BlankRun{doubled.base + 64 - std::countl_zero(bits), 1};
    InsertBlankRuns(runs, count);
  }
  // Removes count characters from position on (fewer when the string ends first).
  constexpr void Delete(int position, int count) {
    if (position < 1 || position > length_ || count <= 0) return;
    count = std::min(count, length_ - position + 1);
    std::copy(bytes_ + position - 1 + count, bytes_ + length_, bytes_ + position - 1);
    length_ = static_cast<unsigned char>(length_ - count);
  }
  constexpr void DeleteLast() {
    if (length_ > 0) --length_;
  }
  constexpr void Truncate(int length) {
    if (length >= 0 && length < length_) length_ = static_cast<unsigned char>(length);
  }

  friend constexpr bool operator==(const ShortString& a, const ShortString& b) {
    return a.View() == b.View();
  }
  friend constexpr bool operator==(const ShortString& a, std::string_view b) {
    return a.View() == b;
  }

 private:
  static constexpr int kStep = 64;
  // The bytes the fixed-size steps take for count characters; past the capacity when they do not
  // serve.
  static constexpr int StepFor(int count) {
    return count <= kStep ? kStep : count <= 2 * kStep ? 2 * kStep : kCapacity + 1;
  }
  // Copies 64 bytes, or 128 for more than 64 characters; to and from may overlap.
  static void CopyInSteps(char* to, const char* from, int count) {
    char steps[2 * kStep];
    std::memcpy(steps, from, kStep);
    if (count > kStep) std::memcpy(steps + kStep, from + kStep, kStep);
    std::memcpy(to, steps, kStep);
    if (count > kStep) std::memcpy(to + kStep, steps + kStep, kStep);
  }
  // count blanks at to, which has room for 16 more; one step for up to 16.
  static void FillInSteps(char* to, char c, int count) {
    if (count <= 16) {
      std::memset(to, c, 16);
    } else {
      std::memset(to, c, static_cast<std::size_t>(count));
    }
  }
  // The count characters from index first on to to, which has room for a step more.
  void CopyOut(char* to, int first, int count) const {
    if (first + StepFor(count) <= kCapacity) {
      CopyInSteps(to, bytes_ + first, count);
    } else {
      std::memcpy(to, bytes_ + first, static_cast<std::size_t>(count));
    }
  }

  char bytes_[kCapacity] = {};
  unsigned char length_ = 0;
};

}  // namespace vorkel::platform
