/*
 * Tests CoveredTiles, which marks the screen tiles that boxes hide completely and returns the rest
 * of the screen as rectangles. View sets up one camera and screen size for both tests. The first
 * compares every covered tile with rays cast through its pixels by Hits, independently of the tile
 * code. The second paints the uncovered rectangles into a per-pixel count and compares it with the
 * tiles.
 */
#include "engine/render/CoveredTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/ViewState.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CoveredTilesTest : public testing_support::EngineFixture {
 protected:
  ViewState View() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({20, 0, 0});
    cam->transform().SetRotation(Quaternion::LookRotation({-1, -0.2f, 0.1f}));
    cam->AddComponent<Camera>()->SetIsMainCamera(true);
    return MainCameraView(540, 960);
  }
  // Whether the ray through a pixel centre (from the bottom left) meets the unit cube under model.
  static bool Hits(const ViewState& view, const Matrix4& inverseVp, const Matrix4& inverseModel, float px, float py) {
    // Maps the pixel to -1..1 on both axes, so px = 270 of 540 gives 0, and takes the point at
    // depth 1 on that ray.
    const Vector3 far = inverseVp.MultiplyPoint({px / view.width * 2 - 1, py / view.height * 2 - 1, 1});
    const Vector3 o = inverseModel.MultiplyPoint3x4(view.cameraPosition);
    // In the box's local space it is the cube from -0.5 to 0.5. The ray is not normalized: t = 0
    // is the camera and t = 1 the far point, and the inverse model keeps those values whatever the
    // scale.
    const Vector3 d = inverseModel.MultiplyPoint3x4(far) - o;
    float t0 = 0, t1 = 1;
    for (int a = 0; a < 3; ++a) {
      const float oa = (&o.x)[a], da = (&d.x)[a];
      // Parallel to this pair of faces, where dividing would fail: the ray is either outside them
      // all along, or they do not limit it.
      if (std::fabs(da) < 1e-12f) {
        if (std::fabs(oa) > 0.5f) return false;
        continue;
      }
      // Where the ray crosses the two faces. With oa = 2 and da = -4 this gives 0.625 and 0.375,
      // swapped so that entry comes first.
      float ta = (-0.5f - oa) / da, tb = (0.5f - oa) / da;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta), t1 = std::min(t1, tb);
    }
    // The ray hits if some t lies between all three pairs of faces. A box behind the camera leaves
    // t1 below 0 and misses.
    return t0 <= t1;
  }
};

TEST_F(CoveredTilesTest, ATileCountsOnlyWhenEveryPixelOfItIsOnTheBox) {
  const ViewState view = View();
  const Matrix4 inverseVp = view.viewProjection.Inverse();
  struct Case {
    const char* what;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    int atLeast, atMost;  // covered tiles
  };
  for (const Case c : {
           // The lower bounds stop a case from passing with nothing covered. The cases bounded by
           // 0 must give no tile at all, even where the box fills much of the view. The negative
           // scale mirrors a box, which reverses the winding of its faces.
           Case{"a wall across the view", {-10, -5, 0}, {0, 0, 0}, {2, 30, 60}, 60, 135},
           Case{"turned and mirrored", {-5, -8, 2}, {10, 35, 20}, {-8, 12, 9}, 4, 135},
           Case{"a small box", {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, 0},
           Case{"round the camera, cut by the near plane", {20, 0, 0}, {0, 0, 0}, {10, 10, 10}, 0, 0},
           Case{"reaching past the far plane", {-900, 0, 0}, {0, 0, 0}, {1000, 400, 400}, 0, 0},
           Case{"behind the camera", {40, 0, 0}, {0, 0, 0}, {5, 5, 5}, 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    const Matrix4 model = Matrix4::TRS(c.position, Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z), c.scale);
    const Matrix4 inverseModel = model.Inverse();
    CoveredTiles tiles;
    tiles.Reset(view.width, view.height);
    tiles.AddBox(view.viewProjection, model);
    int covered = 0;
    for (int row = 0; row < tiles.Rows(); ++row) {
      for (int column = 0; column < tiles.Columns(); ++column) {
        if (!tiles.Covered(column, row)) continue;
        ++covered;
        // Rows count from the top but pixels from the bottom, so row 0 ends at the screen height.
        // The clamps cut off tiles that reach past the screen's edge.
        const int top = view.height - row * CoveredTiles::kTile, bottom = std::max(0, top - CoveredTiles::kTile);
        const int right = std::min(view.width, (column + 1) * CoveredTiles::kTile);
        for (int y = bottom; y < top; ++y) {
          for (int x = column * CoveredTiles::kTile; x < right; ++x) {
            ASSERT_TRUE(Hits(view, inverseVp, inverseModel, x + 0.5f, y + 0.5f)) << column << ", " << row << ": " << x << ", " << y;
          }
        }
      }
    }
    EXPECT_GE(covered, c.atLeast);
    EXPECT_LE(covered, c.atMost);
  }
}

TEST_F(CoveredTilesTest, TheUncoveredRectanglesHoldEveryOtherPixelOnce) {
  const ViewState view = View();
  CoveredTiles tiles;
  tiles.Reset(view.width, view.height);
  std::vector<CoveredTiles::Rect> rects;
  tiles.Uncovered(rects);
  ASSERT_EQ(rects.size(), 1u) << "nothing covered: the whole screen";
  EXPECT_EQ(rects[0].x1 * rects[0].y1, view.width * view.height);

  tiles.AddBox(view.viewProjection, Matrix4::TRS({-10, -5, 0}, Quaternion{}, {2, 30, 60}));
  tiles.AddBox(view.viewProjection, Matrix4::TRS({-5, 6, 8}, Quaternion{}, {3, 6, 5}));
  ASSERT_TRUE(tiles.Any());
  // The list still holds the full-screen rectangle from the first call. It has to be replaced, or
  // every pixel would be counted once too often.
  tiles.Uncovered(rects);
  std::vector<int> count(static_cast<size_t>(view.width * view.height), 0);
  for (const auto& r : rects) {
    for (int y = r.y0; y < r.y1; ++y) {
      // Rectangles are half-open, x1 and y1 excluded, so neighbours can share an edge without
      // counting a pixel twice.
      for (int x = r.x0; x < r.x1; ++x) ++count[static_cast<size_t>(y * view.width + x)];
    }
  }
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const int row = (view.height - 1 - y) / CoveredTiles::kTile, column = x / CoveredTiles::kTile;
      // A count of 0 on an uncovered pixel would be a gap, 2 an overlap, and 1 on a covered pixel
      // wasted drawing.
      ASSERT_EQ(count[static_cast<size_t>(y * view.width + x)], tiles.Covered(column, row) ? 0 : 1) << x << ", " << y;
    }
  }
}

}  // namespace
