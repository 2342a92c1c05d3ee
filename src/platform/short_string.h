#pragma once
// A string of at most 255 single-byte characters (code page 437) in fixed storage, never on the
// heap. Positions are 1-based; operations that would pass 255 characters cut the result there.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorkel::platform {

// Moves count bytes, the places may overlap: up to 64 inline, every byte read before any is
// written, since most strings here are that short and a library call costs more than the move.
// g++ warns of the wider reads for short constant texts although their branches never run.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline void MoveBytes(char* to, const char* from, std::size_t count) {
  struct Sixteen {
    std::uint64_t low, high;
  };
  if (count > 64) {
    std::memmove(to, from, count);
  } else if (count > 32) {
    Sixteen a, b, c, d;
    std::memcpy(&a, from, 16);
    std::memcpy(&b, from + 16, 16);
    std::memcpy(&c, from + count - 32, 16);
    std::memcpy(&d, from + count - 16, 16);
    std::memcpy(to, &a, 16);
    std::memcpy(to + 16, &b, 16);
    std::memcpy(to + count - 32, &c, 16);
    std::memcpy(to + count - 16, &d, 16);
  } else if (count > 16) {
    Sixteen a, b;
    std::memcpy(&a, from, 16);
    std::memcpy(&b, from + count - 16, 16);
    std::memcpy(to, &a, 16);
    std::memcpy(to + count - 16, &b, 16);
  } else if (count >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + count - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + count - 8, &b, 8);
  } else if (count >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + count - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + count - 4, &b, 4);
  } else if (count > 0) {
    const char first = from[0];
    const char middle = from[count / 2];
    const char last = from[count - 1];
    to[0] = first;
    to[count / 2] = middle;
    to[count - 1] = last;
  }
}
#pragma GCC diagnostic pop

class ShortString {
 public:
  static constexpr int kCapacity = 255;

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view text) { Assign(text); }  // NOLINT: strings convert freely
  constexpr ShortString(const ShortString&) = default;
  // Copies only the characters in use, not the whole 255 bytes; a short string in one
  // fixed-size step, without a branch on its length.
  constexpr ShortString& operator=(const ShortString& other) {
    if (this == &other) return *this;
    if (!std::is_constant_evaluated() && other.length_ <= kFixedStep) {
      std::memcpy(bytes_, other.bytes_, kFixedStep);
      length_ = other.length_;
    } else {
      Assign(other.View());
    }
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
  constexpr void Assign(std::string_view text) {
    length_ = static_cast<unsigned char>(std::min<std::size_t>(text.size(), kCapacity));
    CopyIn(bytes_, text.data(), length_);
  }
  // Assign and Append for a text that lies inside readable, whose bytes after the text may be
  // read too: a short text goes in one fixed-size copy, without a branch on its length.
  void AssignWithin(std::string_view text, std::string_view readable) {
    length_ = 0;
    AppendWithin(text, readable);
  }
  void AppendWithin(std::string_view text, std::string_view readable) {
    if (text.size() <= kFixedStep && length_ + kFixedStep <= kCapacity &&
        readable.data() + readable.size() - text.data() >= kFixedStep) {
      std::memcpy(bytes_ + length_, text.data(), kFixedStep);
      length_ = static_cast<unsigned char>(length_ + text.size());
    } else {
      Append(text);
    }
  }
  // All the bytes this string can hold: where a text taken from it may be read past its end.
  std::string_view Storage() const { return {bytes_, kCapacity}; }

  // Appending to a full string changes nothing.
  constexpr void Append(char c) {
    if (length_ >= kCapacity) return;
#if defined(__SSE2__)
    if (!std::is_constant_evaluated() && length_ + 16 <= kCapacity) {
      // The sixteen bytes around the new one are stored whole: a wide read of them right after
      // then gets them from one store instead of waiting for two.
      char* const chunk = bytes_ + (length_ & ~15);
      const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
      const __m128i here =
          _mm_cmpeq_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                         _mm_set1_epi8(static_cast<char>(length_ & 15)));
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(chunk),
          _mm_or_si128(_mm_andnot_si128(here, old), _mm_and_si128(here, _mm_set1_epi8(c))));
      ++length_;
      return;
    }
#endif
    bytes_[length_++] = c;
  }
  constexpr void Append(std::string_view text) {
    const int room = kCapacity - length_;
    const int count = std::min<int>(room, static_cast<int>(text.size()));
    CopyIn(bytes_ + length_, text.data(), count);
    length_ = static_cast<unsigned char>(length_ + count);
  }
  // Up to 64 characters go in one fixed-size fill, without a loop.
  constexpr void AppendRepeated(char c, int count) {
    if (!std::is_constant_evaluated() && count >= 0 && count <= kFixedStep &&
        length_ + kFixedStep <= kCapacity) {
      std::memset(bytes_ + length_, c, kFixedStep);
      length_ = static_cast<unsigned char>(length_ + count);
      return;
    }
    for (int i = 0; i < count && length_ < kCapacity; ++i) bytes_[length_++] = c;
  }
  // Inserts c before position (1..Length()+1); a full string loses its last character.
  constexpr void Insert(int position, char c) {
    if (position < 1 || position > length_ + 1 || position > kCapacity) return;
    const int kept = std::min<int>(length_, kCapacity - 1);
    for (int i = kept; i >= position; --i) bytes_[i] = bytes_[i - 1];
    bytes_[position - 1] = c;
    length_ = static_cast<unsigned char>(kept + 1);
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
  static constexpr int kFixedStep = 64;

  static constexpr void CopyIn(char* to, const char* from, int count) {
    if (std::is_constant_evaluated()) {
      std::copy_n(from, count, to);
    } else {
      MoveBytes(to, from, static_cast<std::size_t>(count));
    }
  }

  char bytes_[kCapacity] = {};
  unsigned char length_ = 0;
};

}  // namespace vorkel::platform
