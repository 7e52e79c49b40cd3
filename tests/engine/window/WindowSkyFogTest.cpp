/*
 * Checks the drawn sky and fog against the same formulas worked out on the CPU, pixel by pixel.
 * Each test places a main camera, draws, then takes the view's inverse matrix to turn a pixel into
 * a world ray. The ray's elevation gives the expected sky colour, and its distance to a slab's top
 * face gives the expected fog. The view is asked for at 540 by 960, the size the pixel arithmetic
 * assumes, so a different window size means changing the constants in every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "support/WindowFixture.h"

using namespace engine;
using window_test::Near;
using window_test::Pixel;

namespace {

class WindowSkyFog : public window_test::WindowFixture {
 protected:
  // Stands at x = 20 at height 0, so distances to the slabs below follow from their tops alone;
  // look need not have unit length.
  Camera* AddCamera(Vector3 look) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({20, 0, 0});
    cam->transform().SetRotation(Quaternion::LookRotation(look.Normalized()));
    auto* camera = cam->AddComponent<Camera>();
    camera->SetIsMainCamera(true);
    return camera;
  }
  static Pixel Of(Color c) {
    // Rounds to the nearest step instead of cutting off: 0.95 * 255 = 242.25 gives 242, and 0.5
    // gives 128.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
  }
};

// The sky's colour for a view ray, as the gradient is defined.
Color SkyFor(Vector3 ray, Color top, Color horizon, Color bottom) {
  // The height of a unit vector is the sine of its elevation: 0 at the horizon, 1 straight up, -1
  // straight down.
  const float t = ray.Normalized().y;
  // The power below 1 makes the colour leave the horizon's quickly: at t = 0.25 the blend is
  // already about 0.44. The min keeps a rounding error in the unit length from pushing the blend
  // past 1.
  return Color::Lerp(horizon, t >= 0 ? top : bottom, std::pow(std::min(std::fabs(t), 1.0f), 0.6f));
}

TEST_F(WindowSkyFog, TheSkyShowsItsGradientByTheElevationOfEveryPixelsRay) {
  const Color top(0.1f, 0.3f, 0.8f), horizon(0.95f, 0.8f, 0.6f), bottom(0.2f, 0.2f, 0.25f);
  RenderSettings::SetSkyGradient(top, horizon, bottom);
  for (const Vector3 look : {Vector3{-1, 0, 0}, Vector3{-1, 0.25f, 0.1f}, Vector3{-1, -0.3f, 0}}) {
    SCOPED_TRACE(look.y);
    // A fresh runtime for each look keeps the previous round's camera out of the view; the
    // gradient, renderer and camera are then set up again before drawing.
    Runtime::Reset();
    RenderSettings::SetSkyGradient(top, horizon, bottom);
    ASSERT_TRUE(Runtime::GetSystem<Renderer>().Ready());
    AddCamera(look);
    Draw();
    const ViewState view = MainCameraView(540, 960);
    const Matrix4 inverse = view.viewProjection.Inverse();
    int checked = 0;
    // Every tenth row and a few columns, the rows by the horizon included: within 3 of 255.
    for (int y = 0; y < 960; y += 10) {
      for (int x : {0, 135, 270, 539}) {
        // Takes the pixel's centre to the -1 to 1 range, with y flipped because rows count
        // downwards: column 0 gives about -0.998, column 539 about 0.998, and row 0 about 0.999.
        const float nx = (static_cast<float>(x) + 0.5f) / 270.0f - 1.0f, ny = 1.0f - (static_cast<float>(y) + 0.5f) / 480.0f;
        // Any point on the pixel's line of sight serves; less the camera's position it is a
        // direction, and SkyFor normalises it.
        const Vector3 ray = inverse.MultiplyPoint({nx, ny, 1.0f}) - view.cameraPosition;
        const Pixel want = Of(SkyFor(ray, top, horizon, bottom));
        EXPECT_TRUE(Near(At(x, y), want, 3)) << x << ", " << y << ": " << At(x, y) << " wants " << want;
        ++checked;
      }
    }
    // 96 rows by 4 columns; the count shows that the loops really compared that many pixels.
    EXPECT_EQ(checked, 96 * 4);
  }
}

TEST_F(WindowSkyFog, TheSkyShowsAroundBoxesThatCoverMostOfTheScreen) {
  // Boxes wholly covering the screen's lower tiles: the sky is left out there, and every pixel
  // they leave shows the gradient, the ones by their edges too.
  const Color top(0.1f, 0.3f, 0.8f), horizon(0.95f, 0.8f, 0.6f), bottom(0.2f, 0.2f, 0.25f);
  RenderSettings::SetSkyGradient(top, horizon, bottom);
  AddCamera({-1, 0.05f, 0});
  auto add = [](Vector3 at, Vector3 scale) {
    GameObject* o = GameObject::Create("box");
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Meshes::Box());
    r->GetMaterial().color = Color(1, 0, 0);
    // Full emission gives a flat colour without shading, which lets the loop below tell box from
    // sky with a tolerance of 0.
    r->GetMaterial().emission = 1.0f;
  };
  // The first box spans the view's width with its top at y = -2, below the camera; the second
  // stands in front of it, to the right, from y = -1.5 to 7.5.
  add({-10, -14, 0}, {4, 24, 60});
  add({-5, 3, 3.3f}, {2, 9, 4.1f});
  Draw();
  const ViewState view = MainCameraView(540, 960);
  const Matrix4 inverse = view.viewProjection.Inverse();
  int sky = 0, box = 0;
  for (int y = 0; y < 960; y += 3) {
    for (int x = 0; x < 540; x += 7) {
      const Pixel p = At(x, y);
      if (Near(p, {255, 0, 0}, 0)) {
        ++box;
        continue;
      }
      const float nx = (static_cast<float>(x) + 0.5f) / 270.0f - 1.0f, ny = 1.0f - (static_cast<float>(y) + 0.5f) / 480.0f;
      const Vector3 ray = inverse.MultiplyPoint({nx, ny, 1.0f}) - view.cameraPosition;
      const Pixel want = Of(SkyFor(ray, top, horizon, bottom));
      // At a box's edge a pixel may mix both; anywhere else it is the sky's.
      const bool edge = !Near(At(std::max(x - 1, 0), y), p, 0) || !Near(At(std::min(x + 1, 539), y), p, 0) ||
                        !Near(At(x, std::max(y - 1, 0)), p, 0) || !Near(At(x, std::min(y + 1, 959)), p, 0);
      // Red mixed in from a box can only raise the red channel here, so a pixel by an edge is
      // excused only when it is redder than the gradient. One that is darker is still compared.
      if (edge && p.r > want.r) continue;
      EXPECT_TRUE(Near(p, want, 3)) << x << ", " << y << ": " << p << " wants " << want;
      ++sky;
    }
  }
  // About 25,000 pixels are sampled, so both minimums ask for a good share of each kind and
  // neither branch goes untested.
  EXPECT_GT(box, 3000);
  EXPECT_GT(sky, 3000);
}

TEST_F(WindowSkyFog, FogFollowsTheDistanceOfEveryPixelAlongALongFace) {
  // A street-like slab from beside the camera to far away, across the whole view; a flat colour.
  AddCamera({-1, -0.35f, 0});
  GameObject* o = GameObject::Create("street");
  // The slab runs from x = -400 to x = 20, where the camera stands, so one face passes through no
  // fog, partial fog and full fog.
  o->transform().SetPosition({-190, -8, 0});
  o->transform().SetLocalScale({420, 1, 400});
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetMesh(Meshes::Box());
  r->GetMaterial().color = Color(0.1f, 0.1f, 0.1f);
  r->GetMaterial().emission = 1.0f;
  const Color fog(0.9f, 0.9f, 1.0f);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(fog);
  RenderSettings::SetFogDistances(30, 120);
  Draw();
  const ViewState view = MainCameraView(540, 960);
  const Matrix4 inverse = view.viewProjection.Inverse();
  int checked = 0;
  for (int y = 480; y < 960; y += 24) {
    for (int x : {10, 270, 530}) {
      // Where the pixel's ray meets the slab's top (y = -7.5).
      const float nx = (static_cast<float>(x) + 0.5f) / 270.0f - 1.0f, ny = 1.0f - (static_cast<float>(y) + 0.5f) / 480.0f;
      const Vector3 dir = (inverse.MultiplyPoint({nx, ny, 1.0f}) - view.cameraPosition).Normalized();
      // Rays that rise or run nearly level are left out: they miss the top or meet it very far
      // off. At the limit of -0.05 the distance is 7.5 / 0.05 = 150, already past the fog's end at
      // 120.
      if (dir.y > -0.05f) continue;
      // The length along the ray, not the depth along the view's axis. With dir.y = -0.1 it is 75,
      // so f = (75 - 30) / 90 = 0.5, half fog.
      const float distance = (-7.5f - view.cameraPosition.y) / dir.y;
      const float f = std::clamp((distance - 30.0f) / 90.0f, 0.0f, 1.0f);
      const Pixel want = Of(Color::Lerp(Color(0.1f, 0.1f, 0.1f), fog, f));
      EXPECT_TRUE(Near(At(x, y), want, 4)) << x << ", " << y << " at " << distance << ": " << At(x, y) << " wants " << want;
      ++checked;
    }
  }
  EXPECT_GT(checked, 30);
}

// Objects wholly nearer than the fog's start are drawn without fog; one that only reaches past it
// is fogged where it does, whatever its middle's distance.
TEST_F(WindowSkyFog, FogShowsOnEveryPartOfAnObjectBeyondItsStart) {
  struct Case {
    const char* name;
    float fogStart, fogEnd;
  };
  // The slab runs from 5 to 35 units from the camera, its middle about 20 away.
  for (const Case c : {Case{"middle nearer than the start", 22.0f, 32.0f}, Case{"wholly nearer", 40.0f, 60.0f},
                       Case{"wholly beyond", 2.0f, 4.0f}}) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    ASSERT_TRUE(Runtime::GetSystem<Renderer>().Ready());
    AddCamera({-1, -0.1f, 0});
    GameObject* o = GameObject::Create("slab");
    o->transform().SetPosition({0, -3, 0});
    o->transform().SetLocalScale({30, 1, 30});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Meshes::Box());
    r->GetMaterial().color = Color(0.1f, 0.1f, 0.1f);
    r->GetMaterial().emission = 1.0f;
    const Color fog(0.9f, 0.9f, 1.0f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    RenderSettings::SetFogDistances(c.fogStart, c.fogEnd);
    Draw();
    const ViewState view = MainCameraView(540, 960);
    const Matrix4 inverse = view.viewProjection.Inverse();
    int checked = 0;
    for (int y = 480; y < 960; y += 16) {
      for (int x : {10, 270, 530}) {
        const float nx = (static_cast<float>(x) + 0.5f) / 270.0f - 1.0f, ny = 1.0f - (static_cast<float>(y) + 0.5f) / 480.0f;
        const Vector3 dir = (inverse.MultiplyPoint({nx, ny, 1.0f}) - view.cameraPosition).Normalized();
        if (dir.y > -0.02f) continue;
        const float distance = (-2.5f - view.cameraPosition.y) / dir.y;
        const Vector3 hit = view.cameraPosition + dir * distance;
        // The top reaches 15 each way; the half unit left out keeps clear of pixels that mix the
        // edge with what lies behind it.
        if (hit.x < -14.5f || hit.x > 14.5f || std::fabs(hit.z) > 14.5f) continue;  // off the slab's top
        // For a start of 22 and an end of 32, a hit at 27 is half fogged. The checked hits lie
        // between about 5 and 38 units away, so the case starting at 40 expects no fog at all, and
        // the one ending at 4 expects nothing but fog.
        const float f = std::clamp((distance - c.fogStart) / (c.fogEnd - c.fogStart), 0.0f, 1.0f);
        const Pixel want = Of(Color::Lerp(Color(0.1f, 0.1f, 0.1f), fog, f));
        EXPECT_TRUE(Near(At(x, y), want, 4)) << x << ", " << y << " at " << distance << ": " << At(x, y) << " wants " << want;
        ++checked;
      }
    }
    // At most 90 pixels are sampled; this makes sure the two filters above left enough of them.
    EXPECT_GT(checked, 20);
  }
}

}  // namespace
