#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace testing_support {

// Each component of `a` within `tolerance` of `b`.
inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace testing_support
