#include <gtest/gtest.h>

#include "support/VectorNear.h"

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraView.h"
#include "engine/render/Interpolation.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::ExpectNear;

constexpr float kSpeed = 30.0f;  // units a second along z: 0.6 a step, 0.5 a frame
constexpr float kStep = 0.02f;

// Moves its object along z by a fixed amount each physics step, as the camera rig does.
class StepMover : public Behaviour {
 public:
  void FixedUpdate() override { transform().SetPosition(transform().Position() + Vector3{0.0f, 0.0f, kSpeed * kStep}); }
};

// Puts its object at `to` in Update once `armed` is set.
class Teleporter : public Behaviour {
 public:
  bool armed = false;
  Vector3 to;
  void Update() override {
    if (!armed) return;
    armed = false;
    transform().SetPosition(to);
  }
};

class InterpolationTest : public testing_support::EngineFixture {
 protected:
  static Rigidbody* Coaster(const char* name, Vector3 at, bool interpolated) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0.0f, 0.0f, kSpeed});
    if (interpolated) rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    return rb;
  }
};

TEST_F(InterpolationTest, AnInterpolatedBodyIsDrawnMovingEveryFrameWhileItsSimulationIsUntouched) {
  Rigidbody* drawnSmooth = Coaster("smooth", {0.0f, 1.0f, 0.0f}, true);
  Rigidbody* plain = Coaster("plain", {0.0f, 1.0f, 0.0f}, false);
  drawnSmooth->SetFreezeRotation(false);
  plain->SetFreezeRotation(false);
  drawnSmooth->SetAngularVelocity({1.0f, 0.0f, 0.0f});
  plain->SetAngularVelocity({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(drawnSmooth->Interpolation(), RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(plain->Interpolation(), RigidbodyInterpolation::None);

  int liveRepeats = 0;
  float lastDrawn = Interpolation::DrawnPosition(drawnSmooth->transform()).z;
  float lastLive = plain->Position().z;
  Quaternion lastTurn = Interpolation::DrawnPose(drawnSmooth->transform()).rotation;
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    // The simulation and what game code reads are the same with and without interpolation.
    ASSERT_EQ(drawnSmooth->Position(), plain->Position()) << frame;
    ASSERT_EQ(drawnSmooth->Rotation(), plain->Rotation()) << frame;
    // The plain body is drawn where it stands.
    ASSERT_EQ(Interpolation::DrawnPosition(plain->transform()), plain->Position());
    liveRepeats += plain->Position().z == lastLive;
    lastLive = plain->Position().z;
    // The smooth one is drawn at an even half unit a frame, once it has two steps behind it.
    const WorldPose drawn = Interpolation::DrawnPose(drawnSmooth->transform());
    if (frame >= 3) {
      EXPECT_NEAR(drawn.position.z - lastDrawn, kSpeed / 60.0f, 1e-3f) << frame;
      EXPECT_NEAR(Quaternion::Angle(lastTurn, drawn.rotation), 1.0f / 60.0f * 57.29578f, 0.02f) << frame;
      // One step behind the live pose at most.
      EXPECT_LE(drawnSmooth->Position().z - drawn.position.z, kSpeed * kStep + 1e-3f);
      EXPECT_GE(drawnSmooth->Position().z - drawn.position.z, -1e-4f);
    }
    lastDrawn = drawn.position.z;
    lastTurn = drawn.rotation;
  }
  EXPECT_EQ(liveRepeats, 10);  // one frame of six shows no new step
}

TEST_F(InterpolationTest, ChildrenAndTheCameraAreDrawnWithTheirInterpolatedParents) {
  // A rig moved in FixedUpdate with the camera inside it, following a body at the same speed: the
  // drawn picture of the body holds still, though both only move at the steps.
  GameObject* rig = GameObject::Create("rig");
  rig->AddComponent<StepMover>();
  Interpolation::SetInterpolated(rig->transform(), true);
  GameObject* cam = GameObject::Create("camera", &rig->transform());
  cam->transform().SetLocalPosition({20.0f, 1.0f, 3.0f});
  cam->transform().SetLocalRotation(Quaternion::LookRotation({-1.0f, 0.0f, 0.0f}));
  auto* camera = cam->AddComponent<Camera>();
  camera->SetIsMainCamera(true);
  Rigidbody* body = Coaster("body", {}, true);
  GameObject* head = GameObject::Create("head", &body->transform());
  head->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* headRenderer = head->AddComponent<MeshRenderer>();

  Frames(3);
  const Vector3 held = camera->WorldToDrawnScreenPoint(Interpolation::DrawnPosition(head->transform()));
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    const Vector3 drawnHead = Interpolation::DrawnPosition(head->transform());
    ExpectNear(drawnHead, Interpolation::DrawnPosition(body->transform()) + Vector3{0.0f, 1.0f, 0.0f});
    ExpectNear(headRenderer->DrawnPose().position, drawnHead);
    ExpectNear(camera->WorldToDrawnScreenPoint(drawnHead), held, 1e-2f);
    ExpectNear(MainCameraView(540, 960).cameraPosition, Interpolation::DrawnPosition(cam->transform()));
  }
}

TEST_F(InterpolationTest, AWriteOutsideTheStepsIsDrawnWhereItIsThenBlendsOnFromThere) {
  Rigidbody* body = Coaster("body", {}, true);
  auto* teleporter = body->gameObject().AddComponent<Teleporter>();
  Frames(5);
  teleporter->to = {0.0f, 50.0f, 100.0f};
  teleporter->armed = true;
  // Frame times that leave half a step over each frame, so every frame holds a step or two.
  Frames(1);
  EXPECT_EQ(Interpolation::DrawnPosition(body->transform()), body->Position());
  EXPECT_EQ(body->Position(), (Vector3{0.0f, 50.0f, 100.0f}));
  Frames(1);
  // Drawn between the teleport's pose and the stepped one, never back where it came from.
  const Vector3 drawn = Interpolation::DrawnPosition(body->transform());
  EXPECT_EQ(drawn.y, 50.0f);
  EXPECT_GE(drawn.z, 100.0f);
  EXPECT_LE(drawn.z, body->Position().z);
}

TEST_F(InterpolationTest, UnmarkedAndDestroyedTransformsLeaveTheOthersBlending) {
  Rigidbody* a = Coaster("a", {}, true);
  Rigidbody* b = Coaster("b", {}, true);
  Rigidbody* c = Coaster("c", {}, true);
  Frames(3);
  a->SetInterpolation(RigidbodyInterpolation::None);
  EXPECT_EQ(Interpolation::DrawnPosition(a->transform()), a->Position());
  Destroy(&b->gameObject());
  Frames(4);
  EXPECT_FALSE(Interpolation::IsInterpolated(a->transform()));
  EXPECT_TRUE(Interpolation::IsInterpolated(c->transform()));
  const float lag = c->Position().z - Interpolation::DrawnPosition(c->transform()).z;
  EXPECT_GT(lag, 0.0f);
  EXPECT_LE(lag, kSpeed * kStep + 1e-3f);
  // Marked again, it starts from where it stands.
  a->SetInterpolation(RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(Interpolation::DrawnPosition(a->transform()), a->Position());
}

}  // namespace
