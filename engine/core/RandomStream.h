#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A random sequence of its own, for what must repeat from a seed whatever else draws numbers
// (generated content, simulated players). It takes the same raw bits as the global generator
// and maps them without the standard library's distributions, so a seed gives the same numbers
// with every compiler and standard library.
class RandomStream {
 public:
  explicit RandomStream(uint32_t seed) : gen_(seed) {}

  uint32_t Bits() { return static_cast<uint32_t>(gen_()); }
  // [0, 1), 24 bits.
  float Unit() { return static_cast<float>(Bits() >> 8) / static_cast<float>(1u << 24); }
  // min inclusive, max exclusive.
  float Range(float min, float max) { return min + (max - min) * Unit(); }
  // min and max inclusive.
  int RangeInclusive(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(Bits() % span));
  }
  bool Chance(float probability) { return Unit() < probability; }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
