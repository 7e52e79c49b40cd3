#include "content/templates/CameraRig.h"

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Interpolation.h"
#include "game/player/CameraLookAhead.h"
#include "game/player/PlayerCamera.h"

namespace content {

namespace {

// The main camera looks along -x at the course, so +z runs to the right of the screen. From the
// rig (at the climber) it stands back, a little up and to the right: the climber sits a little
// less than a third in from the left at rest (the rig's lag carries it towards the middle at
// speed) and a little below the middle, the course ahead in view. Looking left, the offset is
// mirrored.
constexpr float kFieldOfView = 65.0f;
constexpr float kFarClip = 600.0f;
constexpr engine::Vector3 kRightCam{38.0f, 1.5f, 5.5f};
constexpr engine::Vector3 kLeftCam{38.0f, 1.5f, -5.5f};
// The view runs ahead of the climber's motion by this much of a second of it (up to the given
// distance), gliding there by a share a physics step: with the rig's own lag this keeps the
// climber about a third in from the trailing edge at every speed, and at the top speed more than
// 0.4 s of the way ahead in sight.
constexpr float kLookAheadTime = 0.17f;
constexpr float kLookAheadMax = 9.0f;
constexpr float kLookAheadGlide = 0.1f;
// On the finisher's wall the view centres the climber a little more, so the energy meter beside
// it (off the wall, to its left) stays in view.
constexpr float kClimbShift = -3.0f;
// A death: a burst of warm sparks where the climber hit, and the view shaking for a moment.
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeAmplitude = 0.7f;
constexpr float kShakeFrequency = 9.0f;
constexpr int kImpactSparks = 36;
constexpr float kImpactSpeed = 11.0f;
constexpr float kImpactLifetime = 0.55f;
constexpr float kImpactSize = 0.55f;
constexpr float kImpactGravity = 1.2f;
constexpr engine::Color kImpactColor{1.0f, 0.78f, 0.3f, 1.0f};
// While the climber scales the finisher the rig rides this far above it, which with the main
// camera's offset puts the climber a little below the middle of the view, over the tip box, the
// floors it climbs towards in sight.
constexpr float kClimbRigAboveClimber = 3.5f;
const engine::Quaternion kLookingAtTheCourse = engine::Quaternion::LookRotation({-1.0f, 0.0f, 0.0f});

// Wind: quick pale streaks crossing the view against the direction of travel, between the camera
// and the course (in the camera's frame: x to the right of the screen, z into it).
constexpr float kWindDepth = 16.0f;
constexpr float kWindEdge = 6.5f;
constexpr float kWindSpread = 9.0f;
constexpr float kWindSpeed = 70.0f;
constexpr float kWindLifetime = 0.22f;
constexpr float kWindRate = 200.0f;
constexpr float kWindSize = 0.11f;
constexpr engine::Color kWindColor{1.0f, 1.0f, 1.0f, 0.75f};

// Confetti: coloured pieces that rain down through the view from above its top edge, in front of
// the climber, drifting as they fall.
struct ConfettiPiece {
  engine::Vector3 position;  // from the rig
  engine::Color color;
};
const ConfettiPiece kConfetti[] = {
    {{10.0f, 21.0f, -1.0f}, {1.0f, 0.25f, 0.55f, 1.0f}},
    {{10.0f, 21.0f, 5.0f}, {1.0f, 0.85f, 0.15f, 1.0f}},
    {{10.0f, 21.0f, 11.0f}, {0.2f, 0.85f, 1.0f, 1.0f}},
};
constexpr float kConfettiSpread = 6.5f;
constexpr float kConfettiSpeed = 5.0f;
constexpr float kConfettiCone = 35.0f;
constexpr float kConfettiLifetime = 6.0f;
constexpr float kConfettiSize = 0.4f;
constexpr int kConfettiBurst = 40;
constexpr float kConfettiRate = 30.0f;
constexpr float kConfettiGravity = 0.12f;

engine::GameObject* Child(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  child->transform().SetLocalPosition(localPosition);
  return child;
}

// Looks at the course from `offset` inside the rig.
void Frame(engine::Camera& camera, engine::Transform& rig, engine::Vector3 offset) {
  camera.transform().SetParent(&rig, false);
  camera.transform().SetLocalPosition(offset);
  camera.transform().SetLocalRotation(kLookingAtTheCourse);
  camera.SetFieldOfView(kFieldOfView);
  camera.SetFarClipPlane(kFarClip);
}

// `across` is +1 for streaks that run from the right edge to the left one, -1 the other way.
engine::ParticleSystem* Wind(const std::string& name, engine::Transform& camera, float across) {
  engine::GameObject* object = Child(name, camera, {kWindEdge * across, 0.0f, kWindDepth});
  object->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, -90.0f * across, 0.0f));
  auto* wind = object->AddComponent<engine::ParticleSystem>();
  wind->SetPlayOnAwake(false);
  wind->SetLoop(true);
  wind->SetDuration(1.0f);
  wind->SetRateOverTime(kWindRate);
  wind->SetShapeRadius(kWindSpread);
  wind->SetShapeAngle(2.0f);
  wind->SetStartSpeed(kWindSpeed);
  wind->SetStartLifetime(kWindLifetime);
  wind->SetStartSize(kWindSize);
  wind->SetStartColor(kWindColor);
  wind->SetColorOverLifetime(engine::Color::white().WithAlpha(0.0f));
  return wind;
}

engine::GameObject* Confetti(const std::string& name, engine::Transform& rig, const ConfettiPiece& piece, uint32_t seed) {
  engine::GameObject* object = Child(name, rig, piece.position);
  object->transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // emits downwards
  auto* burst = object->AddComponent<engine::ParticleSystem>();
  burst->SetPlayOnAwake(true);
  burst->SetLoop(true);
  burst->SetDuration(4.0f);
  burst->SetBursts({{0.0f, kConfettiBurst}});
  burst->SetRateOverTime(kConfettiRate);
  burst->SetShapeRadius(kConfettiSpread);
  burst->SetShapeAngle(kConfettiCone);
  burst->SetStartSpeed(kConfettiSpeed);
  burst->SetStartLifetime(kConfettiLifetime);
  burst->SetStartSize(kConfettiSize);
  burst->SetStartColor(piece.color);
  burst->SetSizeOverLifetime(0.7f);
  burst->SetGravityModifier(kConfettiGravity);
  burst->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  burst->SetRandomSeed(seed);
  object->SetActive(false);
  return object;
}

engine::ParticleSystem* ImpactBurst(engine::Transform& rig) {
  engine::GameObject* object = Child("impactBurst", rig, {});
  object->transform().SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // sprays upwards
  auto* burst = object->AddComponent<engine::ParticleSystem>();
  burst->SetPlayOnAwake(false);
  burst->SetLoop(false);
  burst->SetDuration(0.1f);
  burst->SetBursts({{0.0f, kImpactSparks}});
  burst->SetRateOverTime(0.0f);
  burst->SetShapeRadius(0.4f);
  burst->SetShapeAngle(70.0f);
  burst->SetStartSpeed(kImpactSpeed);
  burst->SetStartLifetime(kImpactLifetime);
  burst->SetStartSize(kImpactSize);
  burst->SetStartColor(kImpactColor);
  burst->SetColorOverLifetime(kImpactColor.WithAlpha(0.0f));
  burst->SetSizeOverLifetime(0.3f);
  burst->SetGravityModifier(kImpactGravity);
  burst->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  burst->SetRandomSeed(7);
  burst->Stop();  // made playing; it waits for a hit
  return burst;
}

}  // namespace

Varko::Player::PlayerCamera* AddCameraRig(engine::Camera& mainCamera, engine::Vector3 climberStart) {
  engine::GameObject* root = engine::GameObject::Create("CameraRig");
  engine::Transform& rig = root->transform();
  rig.SetPosition(climberStart);
  auto* follow = root->AddComponent<Varko::Player::PlayerCamera>();
  follow->SetHeightSyncOffset(kClimbRigAboveClimber);

  engine::GameObject* ahead = engine::GameObject::Create("lookAhead", &rig);
  auto* lookAhead = ahead->AddComponent<Varko::Player::CameraLookAhead>();
  lookAhead->rig = follow;
  lookAhead->lookAheadTime = kLookAheadTime;
  lookAhead->maxDistance = kLookAheadMax;
  lookAhead->glide = kLookAheadGlide;
  lookAhead->shakeFrequency = kShakeFrequency;
  lookAhead->climbShift = kClimbShift;
  follow->view = lookAhead;
  follow->impactBurst = ImpactBurst(rig);
  follow->impactShakeSeconds = kShakeSeconds;
  follow->impactShakeAmplitude = kShakeAmplitude;

  mainCamera.gameObject().SetName("Main Camera");
  Frame(mainCamera, ahead->transform(), kRightCam);
  // All three glide in the physics steps: drawn between them, so the view scrolls every frame.
  engine::Interpolation::SetInterpolated(rig, true);
  engine::Interpolation::SetInterpolated(ahead->transform(), true);
  engine::Interpolation::SetInterpolated(mainCamera.transform(), true);
  // Only its position counts; it never draws.
  auto* otherSide = engine::GameObject::Create("otherSideCam", &rig)->AddComponent<engine::Camera>();
  otherSide->SetEnabled(false);
  Frame(*otherSide, rig, kLeftCam);
  follow->otherSideCam = otherSide;

  follow->rightWind = Wind("rightWind", mainCamera.transform(), 1.0f);
  follow->leftWind = Wind("leftWind", mainCamera.transform(), -1.0f);
  uint32_t seed = 1;
  for (const ConfettiPiece& piece : kConfetti) {
    follow->confetti.emplace_back(Confetti("confetti" + std::to_string(seed), rig, piece, seed));
    ++seed;
  }
  return follow;
}

}  // namespace content
