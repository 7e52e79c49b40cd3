/*
 * Checks three calculations that depend on the camera's view: which coarser mesh stands in for a
 * round one at a given distance, how a pixel's ray turns depth into distance, and where the sky's
 * horizon falls on the screen. The fixture makes a main camera and returns its view state, and the
 * tests recompute the expected result from the projection. A test that needs a second camera
 * direction resets the runtime first, so that the former main camera is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/Meshes.h"
#include "engine/render/SkyPass.h"
#include "engine/render/StandIn.h"
#include "engine/render/ViewState.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The game's view at its window size: the camera on the +x side looking along -x.
class ViewTest : public testing_support::EngineFixture {
 protected:
  ViewState View(Vector3 look = {-1, 0, 0}) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({20, 0, 0});
    cam->transform().SetRotation(Quaternion::LookRotation(look));
    cam->AddComponent<Camera>()->SetIsMainCamera(true);
    return MainCameraView(540, 960);
  }
  // Pixels per world unit at a distance, as the camera's projection gives them.
  static float PixelsPerUnit(const ViewState& view, float distance) {
    // Half the window's height times the projection's y scale gives the pixels one unit covers at
    // distance 1, and this shrinks in proportion to distance. With a y scale of 1 and a height of
    // 960, a unit at distance 20 covers 480 / 20 = 24 pixels.
    return view.projection.At(1, 1) * static_cast<float>(view.height) * 0.5f / distance;
  }
};

TEST_F(ViewTest, TheStandInIsTheCoarsestThatStraysLessThanAPixelWhereTheRendererIs) {
  const ViewState view = View();
  const auto ring = Meshes::Torus(0.5f, 0.1f);
  const std::vector<CoarserMesh>& coarser = Meshes::CoarserVersions(*ring);
  ASSERT_GE(coarser.size(), 2u);
  struct Case {
    const char* what;
    float distance, scale;
  };
  const Case cases[] = {{"near and large", 4, 3}, {"near", 6, 1}, {"mid-way", 20, 1}, {"far", 60, 1},
                        {"far but huge", 60, 20}, {"tiny", 10, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector3 scale{c.scale, c.scale, c.scale};
    // The ring reaches 0.5 + 0.1 = 0.6 from its axis and 0.1 up and down, all times the scale. Its
    // centre is placed the wanted distance ahead of the camera at x 20.
    const Bounds bounds{{20 - c.distance, 0, 0}, Vector3{0.6f, 0.1f, 0.6f} * c.scale};
    const std::shared_ptr<const Mesh>& chosen = StandIn(ring, scale, bounds, view);
    // What the rule says: the last in line whose deviation at the nearest point is within the tolerance.
    const float nearest = c.distance - bounds.extents.Magnitude();
    // Deviations are measured in the mesh's own units, so the renderer's scale enlarges them on
    // screen.
    const float perUnit = PixelsPerUnit(view, nearest) * c.scale;
    const Mesh* expected = ring.get();
    for (const CoarserMesh& m : coarser) {
      // The list runs from finest to coarsest with growing deviation, so nothing after the first
      // one over the tolerance can fit.
      if (m.deviation * perUnit > kStandInTolerance) break;
      expected = m.mesh.get();
    }
    EXPECT_EQ(chosen.get(), expected);
    if (chosen != ring) {
      for (const CoarserMesh& m : coarser) {
        if (m.mesh == chosen) {
          EXPECT_LE(m.deviation * perUnit, kStandInTolerance);
        }
      }
    }
  }
  // Nearer is never coarser.
  size_t last = 0;
  // Steps from 100 down to about 2.25, and each nearer choice must have at least as many indices
  // as the one before.
  for (float d = 100; d > 2; d *= 0.8f) {
    const auto& chosen = StandIn(ring, {1, 1, 1}, {{20 - d, 0, 0}, {0.6f, 0.1f, 0.6f}}, view);
    EXPECT_GE(chosen->indices.size(), last) << d;
    last = chosen->indices.size();
  }
  EXPECT_EQ(last, ring->indices.size()) << "close up, the mesh itself";
  EXPECT_LT(StandIn(ring, {1, 1, 1}, {{-80, 0, 0}, {0.6f, 0.1f, 0.6f}}, view)->indices.size(),
            ring->indices.size() / 4);
}

TEST_F(ViewTest, AMeshWithoutStandInsOrAroundTheCameraIsDrawnAsItIs) {
  const ViewState view = View();
  const auto box = Meshes::Box();
  // A box has no coarser versions, so it comes back unchanged even 100 units away.
  EXPECT_EQ(StandIn(box, {1, 1, 1}, {{-80, 0, 0}, {0.5f, 0.5f, 0.5f}}, view), box);
  const auto sphere = Meshes::Sphere();
  // With the camera inside the bounds, or the bounds behind it as on the next line, there is no
  // forward distance to judge by, so the full mesh is kept.
  EXPECT_EQ(StandIn(sphere, {1, 1, 1}, {{20, 0, 0}, {0.5f, 0.5f, 0.5f}}, view), sphere) << "around the camera";
  EXPECT_EQ(StandIn(sphere, {1, 1, 1}, {{30, 0, 0}, {0.5f, 0.5f, 0.5f}}, view), sphere) << "behind it";
}

TEST_F(ViewTest, ARaysSlopesFromItsPixelGiveTheDistanceOfWhatItShows) {
  // Tilted and turned, so each view axis mixes several world axes and a swapped row or sign would
  // show.
  const ViewState view = View(Vector3{-1, 0.3f, 0.2f}.Normalized());
  const ViewState::RaySlopes slopes = view.PixelRaySlopes();
  // Points about the view; each one's window position and depth give back its distance.
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{-30, 12, 9}, Vector3{5, 8, -6}, Vector3{-60, -10, 25}}) {
    SCOPED_TRACE(p.x);
    const Matrix4& m = view.viewProjection;
    const float x = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
    const float y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
    // For a perspective projection w is the depth along the view direction, not the straight
    // distance to the point.
    const float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
    // Takes -1 to 1 across the window to pixels: -1 becomes 0, 0 becomes 270 and 1 becomes 540 in
    // x.
    const float px = (x / w * 0.5f + 0.5f) * 540.0f, py = (y / w * 0.5f + 0.5f) * 960.0f;
    const float sx = px * slopes.scale.x + slopes.offset.x, sy = py * slopes.scale.y + slopes.offset.y;
    // The slopes are the ray's sideways and upward travel per unit of depth. With slopes 0.3 and
    // 0.4 and depth 10, the distance is 10 * sqrt(1.25), about 11.18.
    EXPECT_NEAR(w * std::sqrt(1 + sx * sx + sy * sy), (p - view.cameraPosition).Magnitude(), 1e-3f);
  }
}

TEST_F(ViewTest, TheSkysHorizonIsWhereLevelRaysMeetTheScreen) {
  EXPECT_FLOAT_EQ(SkyHorizonY(ViewState{}), -0.4f) << "without a camera, where its gradient turns";
  EXPECT_NEAR(SkyHorizonY(View()), 0.0f, 1e-5f) << "looking level: the middle";
  Runtime::Reset();
  // Looking down, the horizon rises; a level ray from the camera lands on it.
  const ViewState down = View(Vector3{-1, -0.2f, 0}.Normalized());
  const float h = SkyHorizonY(down);
  EXPECT_GT(h, 0.1f);
  // Turns a screen point on the horizon back into a world point. The camera has no roll, so the
  // horizon is level and an x other than the middle must serve as well.
  const Vector3 far = down.viewProjection.Inverse().MultiplyPoint({0.3f, h, 0.5f});
  EXPECT_NEAR((far - down.cameraPosition).Normalized().y, 0.0f, 1e-3f);
  Runtime::Reset();
  // The look direction keeps a slight lean along -x, so there is still a heading in which to find
  // the horizon.
  EXPECT_GT(SkyHorizonY(View(Vector3{-0.05f, -1, 0}.Normalized())), 1.0f) << "straight down: above the screen";
}

}  // namespace
