#include <gtest/gtest.h>

#include <random>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/ViewState.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ViewStateStretch : public testing_support::EngineFixture {};

// Whatever way the camera looks, no box within the ranges that the view's box test passes lies
// wholly outside the stretch of z, and the stretch is not much wider than the view needs.
TEST_F(ViewStateStretch, NoBoxTheViewPassesLiesOutsideTheStretch) {
  struct Case {
    const char* what;
    Vector3 at, euler;
    float far;
  };
  const Case cases[] = {
      {"along -x, as the game looks", {40, 6, 300}, {0, -90, 0}, 150},
      {"along -x, tilted down", {40, 30, -50}, {25, -90, 0}, 300},
      {"along -x, rolled", {40, 6, 1e4f}, {0, -90, 15}, 150},
      {"along +z", {0, 5, 0}, {0, 0, 0}, 100},
      {"along -z", {0, 5, 100}, {0, 180, 0}, 100},
      {"straight down", {0, 80, 20}, {90, 0, 0}, 200},
      {"askew", {-30, 12, 70}, {-20, 130, 40}, 120},
  };
  const Vector2 xRange{-90, 5}, yRange{-5, 40};
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(xRange.x, xRange.y), y(yRange.x, yRange.y), z(-500, 1.2e4f), size(0, 6);
  for (const Case& c : cases) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition(c.at);
    cam->transform().SetEulerAngles(c.euler);
    auto* camera = cam->AddComponent<Camera>();
    camera->SetIsMainCamera(true);
    camera->SetFarClipPlane(c.far);
    const ViewState view = MainCameraView(540, 960);
    const ViewState::Stretch s = view.ZStretchWithin(xRange, yRange);
    int seen = 0;
    for (int i = 0; i < 40000; ++i) {
      // A box wholly within the x and y ranges.
      const Vector3 e{size(random), size(random), size(random) * 4};
      const Vector3 centre{std::clamp(x(random), xRange.x + e.x, xRange.y - e.x), std::clamp(y(random), yRange.x + e.y, yRange.y - e.y),
                           i % 2 ? z(random) : c.at.z + (z(random) - 5750) * 0.05f};
      if (!view.BoxVisible(centre, e)) continue;
      ++seen;
      EXPECT_TRUE(centre.z + e.z >= s.from && centre.z - e.z <= s.to)
          << c.what << ": box at z " << centre.z << " outside [" << s.from << ", " << s.to << "]";
    }
    EXPECT_GT(seen, 0) << c.what;
    // The far plane bounds what can be seen: a stretch no longer than the view is deep, twice over.
    EXPECT_LT(s.to - s.from, 4 * c.far + 200) << c.what;
    Destroy(cam);
    Frames(1);
  }
  // Ranges that are not numbers: anything may be seen.
  const ViewState::Stretch any = MainCameraView(540, 960).ZStretchWithin({0, std::nanf("")}, yRange);
  EXPECT_TRUE(any.from < -1e30f && any.to > 1e30f);
}

TEST_F(ViewStateStretch, ABoxBeyondTheFarPlaneInEveryPlaceGivesAnEmptyStretch) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({40, 6, 0});
  cam->transform().SetEulerAngles({0, -90, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetIsMainCamera(true);
  camera->SetFarClipPlane(100);
  const ViewState view = MainCameraView(540, 960);
  const ViewState::Stretch behind = view.ZStretchWithin({60, 70}, {0, 10});  // behind the camera
  EXPECT_GT(behind.from, behind.to);
  const ViewState::Stretch beyond = view.ZStretchWithin({-500, -400}, {0, 10});  // past the far plane
  EXPECT_GT(beyond.from, beyond.to);
  const ViewState::Stretch seen = view.ZStretchWithin({-10, 10}, {0, 10});
  EXPECT_LT(seen.from, 0.0f);
  EXPECT_GT(seen.to, 0.0f);
  EXPECT_LT(seen.to - seen.from, 60.0f);  // about the view's width at 50 units deep
}

}  // namespace
