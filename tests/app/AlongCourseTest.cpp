#include "app/AlongCourse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Found = std::vector<uint32_t>;

// Things 0..4: a point at 5, a box 10..40, one far behind, the street under everything, a point
// past the end.
class AlongCourseTest : public testing::Test {
 protected:
  void SetUp() override {
    along.Add(5.0f, 5.0f);
    along.Add(10.0f, 40.0f);
    along.Add(-500.0f, -490.0f);
    along.Add(-1e9f, 1e9f);
    along.Add(std::numeric_limits<float>::quiet_NaN(), 0.0f);
  }
  Found Find(float from, float to) {
    Found out{99};  // replaced
    along.Find(from, to, out);
    return out;
  }
  app::AlongCourse along;
};

TEST_F(AlongCourseTest, AWindowFindsWhatItCoversOnceEachInTheOrderAdded) {
  EXPECT_EQ(along.Size(), 5u);
  const struct {
    float from, to;
    Found found;
  } cases[] = {
      {0.0f, 6.0f, {0, 1, 3, 4}},       // the point, the box (within a cell of it), the street, the unreadable one
      {20.0f, 30.0f, {1, 3, 4}},        // inside the box: it covers many cells, found once
      {-495.0f, -492.0f, {2, 3, 4}},    // far behind
      {1000.0f, 2000.0f, {3, 4}},       // past everything but the street
      {30.0f, 10.0f, {3, 4}},           // an empty window
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.from, c.to), c.found) << c.from << ".." << c.to;
}

TEST_F(AlongCourseTest, ClearedItIsFilledAgainFromNothing) {
  along.Clear();
  EXPECT_EQ(along.Size(), 0u);
  EXPECT_EQ(Find(-1e9f, 1e9f), Found{});
  along.Add(-2000.0f, -1990.0f);  // in front of every cell it had
  along.Add(3.0f, 3.0f);
  EXPECT_EQ(Find(-1995.0f, 4.0f), (Found{0, 1}));
  EXPECT_EQ(Find(0.0f, 4.0f), Found{1});
}

}  // namespace
