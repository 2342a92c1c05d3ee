#pragma once
// The tests' seeded generator of random cases: the same cases from the same seed on every machine,
// so a failing case can be run again.
#include <cstdint>

namespace vorkel::platform {

class TestRandom {
 public:
  explicit TestRandom(std::uint32_t seed) : state_(seed) {}

  // A number in 0 .. below - 1; below is at least 1.
  int operator()(int below) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(below));
  }

 private:
  std::uint32_t state_;
};

}  // namespace vorkel::platform
