#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The first raw outputs of the 32-bit Mersenne twister for seed 5489 are fixed by its definition,
// so a stream that drifts from them would change generated content between machines.
TEST(RandomStream, RawBitsFollowTheTwistersDefinition) {
  engine::RandomStream s(5489u);
  EXPECT_EQ(s.Bits(), 3499211612u);
  EXPECT_EQ(s.Bits(), 581869302u);
  EXPECT_EQ(s.Bits(), 3890346734u);
}

TEST(RandomStream, SameSeedRepeatsAndRangesHoldTheirBounds) {
  engine::RandomStream a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 2000; ++i) {
    const float u = a.Unit();
    EXPECT_EQ(u, b.Unit());
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
    differs = differs || u != c.Unit();
    const int n = a.RangeInclusive(-2, 2);
    EXPECT_EQ(n, b.RangeInclusive(-2, 2));
    EXPECT_GE(n, -2);
    EXPECT_LE(n, 2);
    const float r = a.Range(3.0f, 5.0f);
    EXPECT_EQ(r, b.Range(3.0f, 5.0f));
    EXPECT_GE(r, 3.0f);
    EXPECT_LT(r, 5.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.RangeInclusive(7, 7), 7);
  EXPECT_EQ(a.RangeInclusive(7, 3), 7);
}

TEST(RandomStream, InclusiveRangeReachesBothEnds) {
  engine::RandomStream s(1);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 400; ++i) ++seen[static_cast<size_t>(s.RangeInclusive(0, 3))];
  for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
