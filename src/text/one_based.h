#pragma once
// A fixed array indexed from 1, as the routines that use it are written. The index is checked
// in checked builds (VORKEL_CHECKED), so an off-by-one shows at once instead of reading a
// neighbour.
#include <cstdlib>

namespace vorkel::platform {

// The copy the compiler writes for an array of items with a copy of their own names its loop
// variable __i0, which the reserved-name check reports here.
template <typename T, int N>
class OneBased {  // NOLINT(bugprone-reserved-identifier)
 public:
  static constexpr int kSize = N;

  constexpr T& operator[](int index) {
    Check(index);
    return items_[index - 1];
  }
  constexpr const T& operator[](int index) const {
    Check(index);
    return items_[index - 1];
  }
  constexpr T* begin() { return items_; }
  constexpr T* end() { return items_ + N; }
  constexpr const T* begin() const { return items_; }
  constexpr const T* end() const { return items_ + N; }

 private:
  static constexpr void Check([[maybe_unused]] int index) {
#ifdef VORKEL_CHECKED
    if (index < 1 || index > N) std::abort();
#endif
  }
  T items_[N]{};
};

}  // namespace vorkel::platform
