/*
 * Feeds AutoplayStall made-up positions along the course and checks when it first reports a held
 * swing as stalled, if at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/AutoplayStall.h"

namespace {

using app::AutoplayStall;

// A held swing watched at 60 frames a second; the first second it is stalled in, or -1.
float StalledAfter(const std::function<float(float)>& along, float seconds) {
  AutoplayStall stall;
  stall.Hold(0.0f, along(0.0f));
  // Hold starts the watch at time 0, so asking begins with frame 1. Time is worked out from the
  // frame number, so rounding does not add up over 3600 frames.
  for (int frame = 1; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    if (stall.Stalled(t, along(t))) return t;
  }
  return -1.0f;
}

TEST(AutoplayStall, ASwingThatGoesNowhereForTenSecondsIsLetGoAndOneThatMovesOnIsNot) {
  struct Case {
    const char* what;
    std::function<float(float)> along;
    float stalledAt;  // -1: never within 60 s
  };
  // Ten seconds count from the last real gain: the third case stops advancing at 5 s and stalls
  // near 15. The last one first peaks at about 0.8 s and never gets further, so it stalls within
  // half a second of 10.4.
  const Case cases[] = {
      {"circling its grab point", [](float t) { return 69.0f + std::sin(t * 20.0f); }, 10.0f},
      {"moving on along the course", [](float t) { return t * 3.0f; }, -1.0f},
      {"moving on, then circling from the fifth second", [](float t) { return std::min(t, 5.0f) * 3.0f; }, 15.0f},
      {"swinging back and forth without getting further", [](float t) { return 2.0f * std::sin(t * 2.0f); }, 10.4f},
  };
  for (const Case& c : cases) {
    const float at = StalledAfter(c.along, 60.0f);
    if (c.stalledAt < 0.0f) {
      EXPECT_LT(at, 0.0f) << c.what;
    } else {
      EXPECT_NEAR(at, c.stalledAt, 0.5f) << c.what;
    }
  }
}

}  // namespace
