/*
 * Every draw advances one shared Mersenne Twister, so a call changes what later calls return; a
 * reset restores the fixed seed.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/ResetList.h"

namespace engine {
namespace {

struct Generator {
  std::mt19937 gen{0x5eed};
};

std::mt19937& Engine() { return KeptUntilReset<Generator>().gen; }

// 24 random bits as a float in [0, 1): the same on every standard library.
float Unit() { return static_cast<float>(Engine()() >> 8) / static_cast<float>(1u << 24); }

}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracted in 64 bits: from -2000000000 to 2000000000 the span is 4000000000, beyond an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float min, float max) {
  // The largest draws and the divisor both round to 2^32 as floats, so v can reach 1.
  const float v = static_cast<float>(Engine()()) / 4294967295.0f;
  return min + (max - min) * v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

Vector2 Random::InsideUnitCircle() {
  // Points outside the circle are redrawn, so the number of draws varies.
  for (;;) {
    Vector2 v{Unit() * 2 - 1, Unit() * 2 - 1};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 v{Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace engine
