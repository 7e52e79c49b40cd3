#include <gtest/gtest.h>

#include "support/WindowFixture.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using window_test::Near;
using window_test::Pixel;

namespace {

// The game's view: the camera on the +x side looking along -x, so +z is to the right.
class WindowScene : public window_test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({20, 0, 0});
    cam->transform().SetRotation(Quaternion::LookRotation({-1, 0, 0}));
    camera_ = cam->AddComponent<Camera>();
    camera_->SetIsMainCamera(true);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{-1, -0.5f, 0.2f}.Normalized()));
    sun->AddComponent<Light>();
    RenderSettings::SetAmbientLight(Color(0.4f, 0.4f, 0.4f));
    RenderSettings::SetSkyGradient(Color(0.1f, 0.3f, 0.8f), Color(0.7f, 0.8f, 0.95f), Color(0.5f, 0.5f, 0.55f));
  }
  MeshRenderer* Add(const std::string& name, std::shared_ptr<const Mesh> mesh, Vector3 at, Vector3 scale, Color color) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->GetMaterial().color = color;
    r->GetMaterial().emission = 1.0f;  // flat colour, so pixels can be checked exactly
    return r;
  }
  Pixel AtWorld(Vector3 world) const {
    const Vector3 s = camera_->WorldToScreenPoint(world);
    return At(static_cast<int>(s.x), Screen::Height() - 1 - static_cast<int>(s.y));
  }
  Camera* camera_ = nullptr;
};

TEST_F(WindowScene, MeshesTheCameraCannotSeeIssueNoDraw) {
  Draw();
  const int base = Runtime::GetSystem<Renderer>().DrawCalls();  // the sky
  MeshRenderer* box = Add("box", Meshes::Box(), {0, 0, 0}, {2, 2, 2}, Color(1, 0, 0));
  struct Place {
    const char* where;
    Vector3 at, scale;
    bool drawn;
  };
  const Place places[] = {
      {"in front", {0, 0, 0}, {2, 2, 2}, true},
      {"behind the camera", {30, 0, 0}, {2, 2, 2}, false},
      {"to the right", {0, 0, 40}, {2, 2, 2}, false},
      {"to the left", {0, 0, -40}, {2, 2, 2}, false},
      {"above", {0, 60, 0}, {2, 2, 2}, false},
      {"beyond the far plane", {-5000, 0, 0}, {2, 2, 2}, false},
      {"a tall tower just beside the view", {0, 0, 12}, {1, 60, 1}, false},
      {"a long beam reaching in from the right", {0, 0, 40}, {2, 2, 70}, true},
  };
  for (const Place& p : places) {
    box->transform().SetPosition(p.at);
    box->transform().SetLocalScale(p.scale);
    Draw();
    EXPECT_EQ(Runtime::GetSystem<Renderer>().DrawCalls(), base + (p.drawn ? 1 : 0)) << p.where;
  }
  // A mesh grown by a blend shape is drawn while any of it can be seen.
  auto grown = std::make_shared<Mesh>(*Meshes::Box());
  std::vector<Vector3> moved = grown->positions;
  for (Vector3& v : moved) v.z -= 10.0f;
  ASSERT_TRUE(grown->AddBlendShape("reach", moved));
  box->SetMesh(grown);
  box->gameObject().AddComponent<SkinnedMeshRenderer>()->SetBlendShapeWeight(0, 100);
  box->transform().SetPosition({0, 0, 13});
  box->transform().SetLocalScale({1, 1, 1});
  Draw();
  EXPECT_EQ(Runtime::GetSystem<Renderer>().DrawCalls(), base + 1);
  EXPECT_TRUE(Near(AtWorld({0.5f, 0, 3}), {255, 0, 0})) << AtWorld({0.5f, 0, 3});
}

TEST_F(WindowScene, MeshesShowTheirColoursWhereTheyAre) {
  Add("box", Meshes::Box(), {0, 0, 0}, {2, 2, 2}, Color(1, 0, 0));
  Add("sphere", Meshes::Sphere(), {0, 0, 4}, {2, 2, 2}, Color(0, 0, 1));
  Add("cylinder", Meshes::Cylinder(), {0, 0, -4}, {2, 3, 2}, Color(0, 1, 0));
  Add("torus", Meshes::Torus(1.0f, 0.3f), {0, 6, 0}, {1, 1, 1}, Color(1, 1, 0))->transform().SetEulerAngles({0, 0, 90});
  Add("capsule", Meshes::Capsule(0.5f, 2.0f), {0, -6, 3}, {1, 1, 1}, Color(1, 0, 1));
  // A box behind the red one is hidden by it.
  Add("hidden", Meshes::Box(), {-3, 0, 0}, {1, 1, 1}, Color(0, 1, 1));
  Draw();

  EXPECT_TRUE(Near(AtWorld({1, 0, 0}), {255, 0, 0})) << AtWorld({1, 0, 0});
  EXPECT_TRUE(Near(AtWorld({1, 0, 4}), {0, 0, 255})) << AtWorld({1, 0, 4});
  EXPECT_TRUE(Near(AtWorld({1, 0, -4}), {0, 255, 0})) << AtWorld({1, 0, -4});
  EXPECT_TRUE(Near(AtWorld({0.3f, 6, 1.0f}), {255, 255, 0})) << AtWorld({0.3f, 6, 1.0f});  // the ring's side
  EXPECT_TRUE(Near(AtWorld({0.5f, -6, 3}), {255, 0, 255})) << AtWorld({0.5f, -6, 3});
  const Pixel sky = AtWorld({0, 0, 6});  // beside everything: the sky near the horizon
  EXPECT_TRUE(Near(sky, {178, 204, 242}, 30)) << sky;
  // The sky darkens towards the top of the screen.
  EXPECT_LT(At(270, 5).r, sky.r);

  std::string error;
  ASSERT_TRUE(SaveScreenshot(::testing::TempDir() + "window_scene.png", error)) << error;
}

TEST_F(WindowScene, BackFacesOfClosedMeshesAreLeftOutAndMirroredMeshesStillShow) {
  // The camera inside a big box sees only its back faces: a closed box leaves them out and the sky
  // shows, a copy that says it is open shows its inside.
  MeshRenderer* room = Add("room", Meshes::Box(), {20, 0, 0}, {10, 10, 10}, Color(1, 0, 0));
  Draw();
  const Pixel middle = At(270, 480);
  EXPECT_FALSE(Near(middle, {255, 0, 0})) << middle;
  auto open = std::make_shared<Mesh>(*Meshes::Box());
  open->closed = false;
  room->SetMesh(open);
  Draw();
  EXPECT_TRUE(Near(At(270, 480), {255, 0, 0})) << At(270, 480);
  room->gameObject().SetActive(false);

  // Turned inside out by a negative scale, a closed mesh winds the other way and still hides what
  // it holds behind its outside; a small far sphere, small enough for a coarser stand-in, shows
  // its colour.
  Add("mirrored", Meshes::Box(), {0, 0, 0}, {-2, 2, 2}, Color(0, 1, 0));
  Add("inside the mirrored", Meshes::Box(), {0, 0, 0}, {1, 1, 1}, Color(1, 0, 1));
  Add("mirrored twice", Meshes::Sphere(), {0, 0, 4}, {-2, 2, -2}, Color(0, 0, 1));
  Add("inside the sphere", Meshes::Box(), {0, 0, 4}, {1, 1, 1}, Color(1, 0, 1));
  Add("far", Meshes::Sphere(), {-200, 0, 60}, {3, 3, 3}, Color(1, 1, 0));
  Draw();
  EXPECT_TRUE(Near(AtWorld({1, 0, 0}), {0, 255, 0})) << AtWorld({1, 0, 0});
  EXPECT_TRUE(Near(AtWorld({1, 0, 4}), {0, 0, 255})) << AtWorld({1, 0, 4});
  EXPECT_TRUE(Near(AtWorld({-198.5f, 0, 60}), {255, 255, 0})) << AtWorld({-198.5f, 0, 60});
  EXPECT_FALSE(Near(AtWorld({-198.5f, 4, 60}), {255, 255, 0})) << "the sky around it";
}

TEST_F(WindowScene, LightFogPatternsAndAWorldCanvas) {
  auto* building = Add("building", Meshes::Box(), {0, 0, 0}, {4, 8, 4}, Color(0.5f, 0.5f, 0.5f));
  building->GetMaterial().emission = 0.0f;
  building->GetMaterial().pattern = SurfacePattern::Windows;
  building->GetMaterial().patternColor = Color(1, 0.9f, 0.3f);
  building->GetMaterial().patternScale = {1.0f, 1.0f};
  auto* pole = Add("pole", Meshes::Cylinder(), {0, 0, 5}, {1, 8, 1}, Color(1, 1, 1));
  pole->GetMaterial().pattern = SurfacePattern::Stripes;
  pole->GetMaterial().patternColor = Color(1, 0, 0);
  pole->GetMaterial().patternScale = {1, 4};
  Add("far", Meshes::Box(), {-150, 0, -30}, {20, 20, 20}, Color(0, 0, 0));

  GameObject* canvasObject = GameObject::Create<RectTransform>("meter");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  auto& crt = static_cast<RectTransform&>(canvasObject->transform());
  crt.SetSizeDelta({200, 50});
  crt.SetPosition({3, 5, -5});
  crt.SetLocalScale({0.01f, 0.01f, 0.01f});
  crt.SetRotation(Quaternion::LookRotation({-1, 0, 0}));  // facing the camera
  GameObject* fill = GameObject::Create<RectTransform>("fill", &canvasObject->transform());
  auto& frt = static_cast<RectTransform&>(fill->transform());
  frt.SetAnchors({0, 0}, {1, 1});
  frt.SetSizeDelta({0, 0});
  fill->AddComponent<Image>()->SetColor(Color(0, 1, 0));

  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color(1, 1, 1));
  RenderSettings::SetFogDistances(40, 100);
  Draw();

  // The canvas quad, 2 x 0.5 units, centred at (3, 5, -5).
  EXPECT_TRUE(Near(AtWorld({3, 5, -5}), {0, 255, 0})) << AtWorld({3, 5, -5});
  // Lit faces differ from the ambient-only grey; some window cells show the window colour.
  int windows = 0, wall = 0;
  for (float y = -3.5f; y <= 3.5f; y += 0.05f) {
    for (float z = -1.9f; z <= 1.9f; z += 0.05f) {
      const Pixel p = AtWorld({2, y, z});
      if (p.r > p.b + 60) ++windows;
      else if (std::abs(p.r - p.b) < 20) ++wall;
    }
  }
  EXPECT_GT(windows, 200);
  EXPECT_GT(wall, 200);
  // Stripes: red and white bands along the pole.
  int red = 0, white = 0;
  for (float y = -3.5f; y <= 3.5f; y += 0.1f) {
    const Pixel p = AtWorld({0.5f, y, 5});
    red += p.r > 150 && p.g < 90;
    white += p.r > 150 && p.g > 150;
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(white, 10);
  // The far black box is mostly fogged to white.
  EXPECT_GT(AtWorld({-140, 0, -30}).g, 200) << AtWorld({-140, 0, -30});

  std::string error;
  ASSERT_TRUE(SaveScreenshot(::testing::TempDir() + "window_scene_lit.png", error)) << error;
}

TEST_F(WindowScene, TheFirstFramesGeneralProgramDrawsWhatEachSurfacesOwnProgramDraws) {
  // Every pattern, near the camera and past the fog's start: the first frame draws them with the
  // general program, the next ones, one program more each, with a program for each pattern, with fog or without.
  struct Case {
    const char* name;
    SurfacePattern pattern;
    Vector3 at, scale;
  };
  for (const Case c : {Case{"near facade", SurfacePattern::Windows, {0, 0, -3}, {4, 8, 4}},
                       Case{"far facade", SurfacePattern::Windows, {-60, 0, -25}, {20, 40, 20}},
                       Case{"near stripes", SurfacePattern::Stripes, {0, 0, 3}, {1, 8, 1}},
                       Case{"far stripes", SurfacePattern::Stripes, {-60, -10, 20}, {6, 30, 6}},
                       Case{"near plain", SurfacePattern::None, {2, -5, 0}, {2, 2, 2}},
                       Case{"far plain", SurfacePattern::None, {-60, 20, 0}, {10, 10, 10}}}) {
    auto* r = Add(c.name, c.pattern == SurfacePattern::Stripes ? Meshes::Cylinder() : Meshes::Box(), c.at, c.scale,
                  Color(0.5f, 0.4f, 0.3f));
    r->GetMaterial().emission = 0.0f;
    r->GetMaterial().pattern = c.pattern;
    r->GetMaterial().patternColor = Color(1, 0.9f, 0.3f);
    r->GetMaterial().patternScale = {1.0f, 2.0f};
  }
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color(0.9f, 0.95f, 1.0f));
  RenderSettings::SetFogDistances(30, 120);
  Draw();
  const std::vector<uint8_t> first = pixels_;
  for (int frame = 2; frame <= 8; ++frame) {  // one more program a frame, until each has its own
    Draw();
    ASSERT_EQ(pixels_.size(), first.size());
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += std::abs(pixels_[i] - first[i]) > 1;
    EXPECT_EQ(differing, 0) << "frame " << frame;
  }
  // Near, its own colour; far, mostly the fog's.
  EXPECT_GT(AtWorld({3, -5, 0}).r, AtWorld({3, -5, 0}).b + 30) << AtWorld({3, -5, 0});
  EXPECT_GT(AtWorld({-55, 20, 0}).b, 170) << AtWorld({-55, 20, 0});
}

TEST_F(WindowScene, BlendShapesMorphAndParticlesShow) {
  auto mesh = std::make_shared<Mesh>(*Meshes::Box());
  std::vector<Vector3> wide = mesh->positions;
  for (Vector3& p : wide) p.z *= 3.0f;  // three times as wide across the screen
  ASSERT_TRUE(mesh->AddBlendShape("wide", wide));
  MeshRenderer* box = Add("box", mesh, {0, 2, 0}, {2, 2, 2}, Color(1, 0, 0));
  auto* skin = box->gameObject().AddComponent<SkinnedMeshRenderer>();
  // An untouched copy beside it keeps the plain shape.
  Add("plain", mesh, {0, -2, 0}, {2, 2, 2}, Color(0, 0, 1));

  GameObject* sparks = GameObject::Create("sparks");
  sparks->transform().SetPosition({0, -6, 2});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->SetPlayOnAwake(false);
  ps->SetStartSpeed(0);
  ps->SetShapeRadius(0);
  ps->SetStartSize(1.5f);
  ps->SetStartLifetime(100);
  ps->SetStartColor(Color(0, 1, 0));
  ps->Emit(3);

  Draw();
  EXPECT_TRUE(Near(AtWorld({1, 2, 0}), {255, 0, 0})) << AtWorld({1, 2, 0});
  EXPECT_FALSE(Near(AtWorld({1, 2, 2}), {255, 0, 0})) << "not yet morphed";
  EXPECT_TRUE(Near(AtWorld({0, -6, 2}), {0, 255, 0})) << AtWorld({0, -6, 2});
  EXPECT_FALSE(Near(AtWorld({0, -6, 3}), {0, 255, 0})) << "a round spot, 1.5 wide";

  skin->SetBlendShapeWeight(0, 100);
  Draw();
  EXPECT_TRUE(Near(AtWorld({1, 2, 2.5f}), {255, 0, 0})) << AtWorld({1, 2, 2.5f});
  EXPECT_TRUE(Near(AtWorld({1, 2, -2.5f}), {255, 0, 0})) << AtWorld({1, 2, -2.5f});
  EXPECT_FALSE(Near(AtWorld({1, -2, 2.5f}), {0, 0, 255})) << "the other box keeps its shape";
  skin->SetBlendShapeWeight(0, 50);
  Draw();
  EXPECT_TRUE(Near(AtWorld({1, 2, 1.7f}), {255, 0, 0})) << AtWorld({1, 2, 1.7f});
  EXPECT_FALSE(Near(AtWorld({1, 2, 2.5f}), {255, 0, 0}));

  std::string error;
  ASSERT_TRUE(SaveScreenshot(::testing::TempDir() + "window_scene_morph.png", error)) << error;
}

// A morphed copy whose renderer stops morphing is put by and taken up by the next renderer that
// morphs: that one shows its own shape, never the one left in the copy's buffers.
TEST_F(WindowScene, AMorphedCopyPutByShowsItsNextRenderersOwnShape) {
  auto mesh = std::make_shared<Mesh>(*Meshes::Box());
  std::vector<Vector3> wide = mesh->positions;
  for (Vector3& p : wide) p.z *= 3.0f;
  ASSERT_TRUE(mesh->AddBlendShape("wide", wide));
  MeshRenderer* a = Add("a", mesh, {0, 2, 0}, {2, 2, 2}, Color(1, 0, 0));
  MeshRenderer* b = Add("b", mesh, {0, -2, 0}, {2, 2, 2}, Color(0, 0, 1));
  auto* skinA = a->gameObject().AddComponent<SkinnedMeshRenderer>();
  auto* skinB = b->gameObject().AddComponent<SkinnedMeshRenderer>();
  skinA->SetBlendShapeWeight(0, 100);
  Draw();
  ASSERT_TRUE(Near(AtWorld({1, 2, 2.5f}), {255, 0, 0})) << AtWorld({1, 2, 2.5f});
  skinA->SetBlendShapeWeight(0, 0);  // a's copy goes unused, and is put by at the next frame
  Draw();
  EXPECT_FALSE(Near(AtWorld({1, 2, 2.5f}), {255, 0, 0})) << "a back to its plain shape";
  // One change each: b's weights are as new as a's were when its copy was last filled.
  skinB->SetBlendShapeWeight(0, 50);
  Draw();
  EXPECT_TRUE(Near(AtWorld({1, -2, 1.7f}), {0, 0, 255})) << AtWorld({1, -2, 1.7f});
  EXPECT_FALSE(Near(AtWorld({1, -2, 2.5f}), {0, 0, 255})) << "b half as wide again, not a's full width";
  skinA->SetBlendShapeWeight(0, 100);
  Draw();
  EXPECT_TRUE(Near(AtWorld({1, 2, 2.5f}), {255, 0, 0})) << "a wide again beside b";
  EXPECT_TRUE(Near(AtWorld({1, -2, 1.7f}), {0, 0, 255}));
  EXPECT_FALSE(Near(AtWorld({1, -2, 2.5f}), {0, 0, 255}));
}

}  // namespace
