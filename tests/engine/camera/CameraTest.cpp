/*
 * Checks which camera counts as the main one, how world points map to screen pixels and back, and
 * which settings a camera takes. MakeCamera builds the posed cameras the tests use. Expected
 * pixels come from plain trigonometry, from round trips through both conversions, or from
 * multiplying out the view and projection matrices by hand. The screen size is shared state that
 * the camera reads, so the literals 270 and 480, the centre of a 540 by 960 screen, hold just
 * where that size is set.
 */
#include <gtest/gtest.h>

#include "support/VectorNear.h"

#include <array>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineFixture {
 protected:
  // The screen size is static, so a test that changes it would pass its size on to the next one.
  // It goes back to 540 by 960 here before the base fixture tears down.
  void TearDown() override {
    Screen::SetSize(540, 960);
    EngineFixture::TearDown();
  }
  static Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler, bool main = true) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetIsMainCamera(main);
    return cam;
  }
};

using testing_support::ExpectNear;

TEST_F(CameraTest, MainIsTheFirstEnabledMarkedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* helper = MakeCamera("otherSideCam", {}, {}, false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = MakeCamera("first", {}, {});
  Camera* second = MakeCamera("second", {}, {});
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), second);  // enabled again later, so after the second
  // Switches off the object and leaves the component enabled, which must rule the camera out just
  // as well.
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  helper->SetIsMainCamera(true);
  Destroy(&first->gameObject());
  // The destroy takes effect in the frame. Second's object is still inactive, which leaves the
  // newly marked helper.
  Frames(1);
  EXPECT_EQ(Camera::Main(), helper);
}

TEST_F(CameraTest, CentreAndEdgesOfTheViewAreWhereThePerspectiveSaysTheyAre) {
  Camera* cam = MakeCamera("cam", {}, {});
  cam->SetFieldOfView(60.0f);
  // Half the view height at depth 10: half of 60 degrees is 30, and 10 * tan(30) is about 5.77.
  // The half width is that times 540/960, about 3.25. Screen z carries the depth in world units,
  // and pixel (0, 0) is the lower left corner.
  const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  const float right = top * 540.0f / 960.0f;
  ExpectNear(cam->WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {270.0f, 480.0f, 10.0f}, 1e-3f);
  ExpectNear(cam->WorldToScreenPoint({0.0f, top, 10.0f}), {270.0f, 960.0f, 10.0f}, 1e-2f);
  ExpectNear(cam->WorldToScreenPoint({-right, -top, 10.0f}), {0.0f, 0.0f, 10.0f}, 1e-2f);
  ExpectNear(cam->ScreenToWorldPoint({540.0f, 960.0f, 10.0f}), {right, top, 10.0f}, 1e-4f);
}

TEST_F(CameraTest, TheCourseCameraShowsPlusZToTheRight) {
  // Looking along -x from the +x side.
  Camera* cam = MakeCamera("cam", {30.0f, 5.0f, 0.0f}, {0.0f, -90.0f, 0.0f});
  const Vector3 ahead = cam->WorldToScreenPoint({0.0f, 5.0f, 4.0f});
  const Vector3 behind = cam->WorldToScreenPoint({0.0f, 5.0f, -4.0f});
  EXPECT_GT(ahead.x, 270.0f);
  EXPECT_LT(behind.x, 270.0f);
  EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
  // Depth is measured along the view direction: from x = 30 to x = 0 is 30, whatever the sideways
  // offset.
  EXPECT_NEAR(ahead.z, 30.0f, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({0.0f, 8.0f, 0.0f}).y, 480.0f);
}

struct Pose {
  Vector3 position;
  Vector3 euler;
  float fov;
  int width, height;
};

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60.0f, 540, 960},
      {{30, 5, -2}, {0, -90, 0}, 40.0f, 1080, 1920},
      {{-3, 12, 7}, {25, 130, -10}, 75.0f, 800, 600},
      {{30, -50, 900}, {-80, 10, 5}, 20.0f, 333, 777},  // far down a long course
  };
  // Depths run from 0.5 to 999, and (-100, 1200) lies outside the screen, since the conversions
  // must not clamp.
  const Vector3 screens[] = {{0, 0, 1}, {270, 480, 30}, {539, 3, 0.5f}, {-100, 1200, 250}, {17.5f, 901.25f, 999}};
  for (const Pose& p : poses) {
    Runtime::Reset();
    Screen::SetSize(p.width, p.height);
    Camera* cam = MakeCamera("cam", p.position, p.euler);
    cam->SetFieldOfView(p.fov);
    for (Vector3 s : screens) {
      const Vector3 world = cam->ScreenToWorldPoint(s);
      const Vector3 back = cam->WorldToScreenPoint(world);
      // Float rounding of the world point, seen from the camera, in pixels.
      const float pixelsPerUnit = static_cast<float>(p.height) * 0.5f / std::tan(p.fov * 0.5f * Mathf::Deg2Rad) / s.z;
      // The error grows with the distance from the world origin. In the last pose, about 900 units
      // out, it is near 3.6e-4 units, which at depth 1 and about 2200 pixels per unit comes to 0.8
      // of a pixel. A fixed tolerance would fail there or be too loose elsewhere.
      const float rounding = 4e-7f * std::max(1.0f, world.Magnitude()) * pixelsPerUnit;
      const float tolerance = 2e-4f * std::max({1.0f, std::fabs(s.x), std::fabs(s.y), s.z}) + rounding;
      ExpectNear(back, s, tolerance);
      // Dividing by pixelsPerUnit turns the pixel tolerance back into world units.
      ExpectNear(cam->ScreenToWorldPoint(back), world, 4e-7f * std::max(1.0f, world.Magnitude()) + tolerance / pixelsPerUnit);
    }
  }
}

// Multiplies a column vector by a matrix stored column by column: row 1 of column 3 is m[13], so a
// translation sits in elements 12 to 14.
std::array<float, 4> Apply(const std::array<float, 16>& m, std::array<float, 4> v) {
  std::array<float, 4> out{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) out[row] += m[col * 4 + row] * v[col];
  }
  return out;
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  Camera* cam = MakeCamera("cam", {4.0f, -2.0f, 9.0f}, {15.0f, -70.0f, 5.0f});
  cam->SetNearClipPlane(0.5f);
  cam->SetFarClipPlane(200.0f);
  const auto view = cam->ViewMatrix();
  const auto projection = cam->ProjectionMatrix();
  // The first and last depths lie exactly on the near and far planes set above.
  for (Vector3 s : {Vector3{100, 200, 0.5f}, Vector3{270, 480, 20}, Vector3{500, 900, 200}}) {
    const Vector3 w = cam->ScreenToWorldPoint(s);
    const auto eye = Apply(view, {w.x, w.y, w.z, 1.0f});
    EXPECT_NEAR(eye[2], s.z, 1e-3f);  // camera space: depth along +z
    const auto clip = Apply(projection, eye);
    // Clip w holds the depth, so dividing by it gives the perspective. The result runs from -1 to
    // 1, and x = 100 comes from 100 / 270 - 1, about -0.63.
    EXPECT_NEAR(clip[3], s.z, 1e-3f);
    EXPECT_NEAR((clip[0] / clip[3] + 1.0f) * 270.0f, s.x, 1e-2f);
    EXPECT_NEAR((clip[1] / clip[3] + 1.0f) * 480.0f, s.y, 1e-2f);
    const float ndcZ = clip[2] / clip[3];
    // Comparing floats exactly works because s.z is the untouched literal.
    if (s.z == 0.5f) {
      EXPECT_NEAR(ndcZ, -1.0f, 1e-4f);
    } else if (s.z == 200.0f) {
      EXPECT_NEAR(ndcZ, 1.0f, 1e-4f);
    }
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera* cam = MakeCamera("cam", {}, {});
  EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 960.0f);
  Screen::SetSize(1000, 500);
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.5f);
  // Returns to the current screen's 1000 / 500, not to the ratio the camera started with.
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST_F(CameraTest, ImpossibleSettingsAreRefused) {
  Camera* cam = MakeCamera("cam", {}, {});
  cam->SetFieldOfView(180.0f);
  cam->SetNearClipPlane(0.0f);
  // 0.1 is refused because it lies nearer than the near plane, which is still 0.3 after the
  // refused 0.
  cam->SetFarClipPlane(0.1f);
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(cam->NearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(cam->FarClipPlane(), 1000.0f);
  EXPECT_TRUE(Logged(LogType::Error, "field of view"));
}

}  // namespace
