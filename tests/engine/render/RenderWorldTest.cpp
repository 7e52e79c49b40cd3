/*
 * Checks what the renderer is told about the scene: matrices, the lists of renderers and lights,
 * poses and world bounds, the camera's visible volume, fog and ambient settings, and colour as an
 * animation target. Most tests build a few objects and compare the render side's answer with one
 * worked out separately from the Transform, or with hand-computed numbers. The lists and settings
 * belong to the engine as a whole, so they change as objects are switched on and off and are
 * cleared by Runtime::Reset.
 */
#include <gtest/gtest.h>

#include "support/VectorNear.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::ExpectNear;

class RenderWorldTest : public testing_support::EngineFixture {};

// The parent is turned but not scaled, so the child's world matrix is exactly one translation,
// rotation and scale. A turned child under an unevenly scaled parent could be sheared, which no
// TRS matrix can express.
TEST_F(RenderWorldTest, TrsMatchesTheTransform) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetEulerAngles({10, 70, -30});
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({0.5f, -1, 2});
  child->transform().SetLocalScale({2, 3, 0.5f});
  const Transform& t = child->transform();
  const Matrix4 m = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  // The origin shows the translation alone, the unit x point adds one scaled axis, and the last
  // point mixes all three.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -2, 5}}) ExpectNear(m.MultiplyPoint3x4(p), t.TransformPoint(p));
  const Matrix4 back = m.Inverse() * m;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(back.m[i], Matrix4::Identity().m[i], 1e-4f);
  // Maps a 540 by 960 window to the range -1 to 1: the corner (540, 960) gives (1, 1) and (0, 0)
  // gives (-1, -1). Depth 0 lies midway between -1 and 1 and stays 0.
  const Matrix4 ortho = Matrix4::Ortho(0, 540, 0, 960, -1, 1);
  ExpectNear(ortho.MultiplyPoint({540, 960, 0}), {1, 1, 0});
  ExpectNear(ortho.MultiplyPoint({0, 0, 0}), {-1, -1, 0});
}

TEST_F(RenderWorldTest, RenderersAndLightsRegisterWhileEnabled) {
  GameObject* a = GameObject::Create("a");
  auto* ra = a->AddComponent<MeshRenderer>();
  GameObject* b = GameObject::Create("b");
  auto* rb = b->AddComponent<MeshRenderer>();
  RenderWorld& world = Runtime::GetSystem<RenderWorld>();
  // Neither renderer has a mesh; being enabled on an active object is enough to be listed.
  EXPECT_EQ(world.Renderers().size(), 2u);
  // The list is read again without running a frame, so deactivation has to take effect at once.
  // The same holds for the disabling below.
  a->SetActive(false);
  ASSERT_EQ(world.Renderers().size(), 1u);
  EXPECT_EQ(world.Renderers()[0], rb);
  a->SetActive(true);
  // Now the other one is taken out, this time by the component's own switch, so both ways of
  // leaving the list are covered.
  rb->SetEnabled(false);
  ASSERT_EQ(world.Renderers().size(), 1u);
  EXPECT_EQ(world.Renderers()[0], ra);
  Destroy(a);
  // Destruction is completed by the frame. The other renderer is still disabled, so the list is
  // then empty.
  Frames(1);
  EXPECT_TRUE(world.Renderers().empty());

  // Without an enabled light there is no sun, so a caller has to be ready for null.
  EXPECT_EQ(world.Sun(), nullptr);
  GameObject* sun = GameObject::Create("sun");
  auto* light = sun->AddComponent<Light>();
  EXPECT_EQ(world.Sun(), light);
  sun->SetActive(false);
  EXPECT_EQ(world.Sun(), nullptr);
}

// Compares with EXPECT_EQ and no stated tolerance, over a chain of three with turns and uneven
// scales at several levels, so the pose has to combine parents the same way the Transform does.
TEST_F(RenderWorldTest, TheRenderersPoseIsExactlyWhatItsTransformSays) {
  GameObject* root = GameObject::Create("root");
  root->transform().SetPosition({1, 2, 3});
  root->transform().SetEulerAngles({10, 70, -30});
  // The negative y scale mirrors everything below the root, a case where a shortcut in combining
  // rotations and scales would show.
  root->transform().SetLocalScale({1, -2, 0.5f});
  GameObject* mid = GameObject::Create("mid", &root->transform());
  mid->transform().SetLocalPosition({0.5f, -1, 2});
  mid->transform().SetLocalEulerAngles({-40, 5, 120});
  mid->transform().SetLocalScale({3, 1, 2});
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  leaf->transform().SetLocalPosition({-2, 0.25f, 1});
  leaf->transform().SetLocalEulerAngles({0, 90, 15});
  for (GameObject* o : {root, mid, leaf}) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Meshes::Sphere());
    const Transform& t = o->transform();
    const MeshRenderer::Pose pose = r->WorldPose();
    EXPECT_EQ(pose.position, t.Position()) << o->Name();
    EXPECT_EQ(pose.rotation, t.Rotation()) << o->Name();
    EXPECT_EQ(pose.scale, t.LossyScale()) << o->Name();
  }
}

TEST_F(RenderWorldTest, WorldBoundsFollowScaleAndRotation) {
  GameObject* o = GameObject::Create("box");
  o->transform().SetPosition({5, 0, 0});
  // The unit box has half sizes of 0.5, so the scale makes them (1, 2, 0.5). The quarter turn
  // about z swaps x and y, giving the expected (2, 1, 0.5).
  o->transform().SetLocalScale({2, 4, 1});
  o->transform().SetEulerAngles({0, 0, 90});  // the tall side now lies along x
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetMesh(Meshes::Box());
  const Bounds b = r->WorldBounds();
  ExpectNear(b.center, {5, 0, 0});
  ExpectNear(b.extents, {2, 1, 0.5f});
}

// The box around a mesh's bounds carried through the transform corner by corner.
Bounds CornerBox(const Transform& t, const Bounds& local) {
  // Starts inside out, so the first corner replaces both ends whatever its sign.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the side on x, y and z. For example i = 5 is binary 101: plus
    // x, minus y, plus z.
    const Vector3 corner{local.center.x + (i & 1 ? 1 : -1) * local.extents.x, local.center.y + (i & 2 ? 1 : -1) * local.extents.y,
                         local.center.z + (i & 4 ? 1 : -1) * local.extents.z};
    // Goes through the Transform and not through the renderer's pose, which keeps this answer
    // independent of the code under test.
    const Vector3 w = t.TransformPoint(corner);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  // Bounds take a centre and half sizes, hence the halves of the sum and of the difference.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// A renderer may keep its world bounds between calls, so they must be renewed when anything they
// depend on changes. The moves below touch only ancestors and leave the leaf's own local values
// alone.
TEST_F(RenderWorldTest, KeptBoundsFollowAMovedAncestorAPoseAndANewMesh) {
  GameObject* grand = GameObject::Create("grand");
  GameObject* parent = GameObject::Create("parent", &grand->transform());
  parent->transform().SetLocalPosition({0, 3, 0});
  GameObject* leaf = GameObject::Create("leaf", &parent->transform());
  leaf->transform().SetLocalPosition({1, 0, 2});
  leaf->transform().SetLocalScale({1, 2, 3});
  auto* r = leaf->AddComponent<MeshRenderer>();
  r->SetMesh(Meshes::Box());
  const Bounds local = Meshes::Box()->GetBounds();
  const Transform& t = leaf->transform();

  struct Move {
    const char* what;
    void (*apply)(Transform& grand, Transform& parent);
  };
  // The moves add up, each starting from the state the last one left. Only the unscaled
  // grand-parent is ever turned, so the leaf is never sheared and the box from its pose can match
  // the one from its corners.
  const Move moves[] = {
      {"as built", [](Transform&, Transform&) {}},
      {"the grand-parent moved", [](Transform& g, Transform&) { g.SetPosition({10, -4, 7}); }},
      {"the grand-parent turned", [](Transform& g, Transform&) { g.SetEulerAngles({0, 35, 60}); }},
      {"the parent scaled", [](Transform&, Transform& p) { p.SetLocalScale({2, 0.5f, 1}); }},
      {"the parent moved elsewhere", [](Transform&, Transform& p) { p.SetParent(nullptr, false); }},
  };
  for (const Move& m : moves) {
    // Without this call there might be no earlier result to go stale, and the check after the move
    // would prove less.
    r->WorldBounds();  // kept from before the move
    m.apply(grand->transform(), parent->transform());
    const Bounds want = CornerBox(t, local);
    ExpectNear(r->WorldBounds().center, want.center, 1e-4f);
    ExpectNear(r->WorldBounds().extents, want.extents, 1e-4f);
  }

  // Another pose (where it is drawn) gives its own box, and the live one after it the live box.
  const Bounds live = r->WorldBounds();
  MeshRenderer::Pose elsewhere = r->WorldPose();
  elsewhere.position = elsewhere.position + Vector3{0, 0, 5};
  ExpectNear(r->WorldBounds(elsewhere).center, live.center + Vector3{0, 0, 5}, 1e-4f);
  // Asking for the box at another pose must not leave that box behind as the answer for the live
  // pose.
  EXPECT_EQ(r->WorldBounds().center, live.center);

  // A new mesh at the same pose.
  r->SetMesh(nullptr);
  // Without a mesh the bounds shrink to a point at the transform's position.
  EXPECT_EQ(r->WorldBounds().extents, Vector3{});
  EXPECT_EQ(r->WorldBounds().center, t.Position());
  r->SetMesh(Meshes::Box());
  // The pose has not changed since the mesh was taken away, so only the change of mesh can tell
  // the renderer to renew its bounds.
  EXPECT_EQ(r->WorldBounds().extents, live.extents);
}

TEST_F(RenderWorldTest, TheMainCameraGivesTheViewAndItsVolume) {
  // Asked before any camera exists, so the view has to say so instead of failing.
  EXPECT_FALSE(MainCameraView(540, 960).hasCamera);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({20, 0, 0});
  // Looks along -x from x 20, so a point at x lies 20 - x ahead and z runs sideways across the
  // view.
  cam->transform().SetRotation(Quaternion::LookRotation({-1, 0, 0}));
  cam->AddComponent<Camera>()->SetIsMainCamera(true);
  const ViewState view = MainCameraView(540, 960);
  ASSERT_TRUE(view.hasCamera);
  ExpectNear(view.cameraPosition, {20, 0, 0});
  EXPECT_TRUE(view.SphereVisible({0, 0, 0}, 1));
  EXPECT_FALSE(view.SphereVisible({30, 0, 0}, 1));   // behind the camera
  EXPECT_FALSE(view.SphereVisible({0, 0, 40}, 1));   // far to the right
  EXPECT_TRUE(view.SphereVisible({0, 0, 40}, 40));   // but reaching into view
  // Lies 2020 units ahead, in the middle of the view, so only the far plane can exclude it.
  EXPECT_FALSE(view.SphereVisible({-2000, 0, 0}, 1));  // beyond the far plane

  struct Box {
    const char* what;
    Vector3 centre, extents;
    bool visible;
  };
  // The view's side edge passes between the two towers: the one at z 12 starts at 11.5 and is out,
  // the one at z 7 starts at 6 and is in. The long box has its centre outside, but its near end
  // reaches to z 5.
  const Box boxes[] = {
      {"in front", {0, 0, 0}, {1, 1, 1}, true},
      {"behind the camera", {30, 0, 0}, {1, 1, 1}, false},
      {"far to the right", {0, 0, 40}, {1, 1, 1}, false},
      {"long, reaching in from the right", {0, 0, 40}, {1, 1, 35}, true},
      // A sphere round this tower would reach into view; the tower itself stays beside it.
      {"a tall tower beside the view", {0, 0, 12}, {0.5f, 30, 0.5f}, false},
      {"a tall tower at the edge", {0, 0, 7}, {0.5f, 30, 1}, true},
      {"beyond the far plane", {-2000, 0, 0}, {1, 1, 1}, false},
      {"around the camera", {20, 0, 0}, {5, 5, 5}, true},
  };
  for (const Box& b : boxes) EXPECT_EQ(view.BoxVisible(b.centre, b.extents), b.visible) << b.what;
  // The counterpart to the tower beside the view: its enclosing sphere has a radius of about 30,
  // more than the 12 units to the middle of the view, so a sphere test keeps what the box test
  // drops.
  EXPECT_TRUE(view.SphereVisible({0, 0, 12}, Vector3{0.5f, 30, 0.5f}.Magnitude()));
}

TEST_F(RenderWorldTest, SettingsLastUntilTheEngineIsReset) {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogDistances(10, 50);
  RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f));
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 50.0f);
  EXPECT_EQ(RenderSettings::AmbientLight(), Color(0.1f, 0.2f, 0.3f));
  // The settings are reached through static calls and not held by an object of the test, so the
  // reset is what returns fog to being off.
  Runtime::Reset();
  EXPECT_FALSE(RenderSettings::Fog());
}

TEST_F(RenderWorldTest, ColoursAreAnimatable) {
  auto* r = GameObject::Create("o")->AddComponent<MeshRenderer>();
  ColorTarget* target = r->GetComponent<ColorTarget>();
  // Finding the renderer by its ColorTarget base lets code set a colour without knowing the
  // component's type. The same object must come back, not another component.
  ASSERT_EQ(target, r);
  target->SetColor(Color(0, 1, 0, 0.5f));
  // Alpha is carried along with the colour, as the 0.5 shows.
  EXPECT_EQ(r->GetMaterial().color, Color(0, 1, 0, 0.5f));
}

}  // namespace
