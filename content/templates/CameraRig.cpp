#include "content/templates/CameraRig.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Interpolation.h"
#include "game/player/CameraLookAhead.h"
#include "game/player/PlayerCamera.h"
#include "platform/json/JsonRecord.h"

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
// Early in the climb the rig rides higher where that keeps the finisher's top, and the labels of
// its upper floors, below the HUD's row: the view's top edge stands kRightCam.y + the half-height
// of the view above the rig, the HUD's row takes its top 132/1920, and a little room is left. The
// climber stays at most this far below the rig, a quarter or more of the way up the view.
constexpr float kHudRowShare = 132.0f / 1920.0f;
constexpr float kClearOfHud = 0.8f;
constexpr float kClimberMostBelowRig = 9.0f;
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
// the climber, drifting as they fall; each emitter shows at a win of its stars or more, so the more
// stars a climb earns the thicker the rain. From the settings asset "Celebration".
struct ConfettiPiece {
  std::vector<float> at;     // from the rig: x towards the camera, y up, z along the course
  std::vector<float> color;  // r, g, b, a
  int stars = 1;
};
SKYSWING_RECORD(ConfettiPiece, at, color, stars)

struct CelebrationSettings {
  std::vector<ConfettiPiece> confetti;
  int burst = 0;          // pieces each emitter throws out at once
  float rate = 0.0f;      // and then a second, for as long as it is shown
  float duration = 1.0f;  // seconds of one emission cycle
  float spread = 0.0f;
  float speed = 0.0f;
  float cone = 0.0f;
  float lifetime = 0.0f;
  float size = 0.0f;
  float gravity = 0.0f;
};
SKYSWING_RECORD(CelebrationSettings, confetti, burst, rate, duration, spread, speed, cone, lifetime, size, gravity)

constexpr const char* kCelebrationAsset = "Celebration";

std::optional<CelebrationSettings> LoadCelebration() {
  std::string error = "the asset is missing";
  if (const auto json = engine::Resources::LoadSettings(kCelebrationAsset)) {
    if (auto settings = platform::JsonRecord::FromValue<CelebrationSettings>(*json, &error)) return settings;
  }
  engine::Debug::LogError(std::string("CameraRig: cannot use the settings \"") + kCelebrationAsset + "\" (" + error +
                          "); a win shows no confetti");
  return std::nullopt;
}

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

engine::GameObject* Confetti(const std::string& name, engine::Transform& rig, const CelebrationSettings& settings,
                             const ConfettiPiece& piece, uint32_t seed) {
  const engine::Vector3 at{piece.at[0], piece.at[1], piece.at[2]};
  const engine::Color color{piece.color[0], piece.color[1], piece.color[2], piece.color.size() > 3 ? piece.color[3] : 1.0f};
  engine::GameObject* object = Child(name, rig, at);
  object->transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // emits downwards
  auto* burst = object->AddComponent<engine::ParticleSystem>();
  burst->SetPlayOnAwake(true);
  burst->SetLoop(true);
  burst->SetDuration(settings.duration);
  burst->SetBursts({{0.0f, settings.burst}});
  burst->SetRateOverTime(settings.rate);
  burst->SetShapeRadius(settings.spread);
  burst->SetShapeAngle(settings.cone);
  burst->SetStartSpeed(settings.speed);
  burst->SetStartLifetime(settings.lifetime);
  burst->SetStartSize(settings.size);
  burst->SetStartColor(color);
  burst->SetSizeOverLifetime(0.7f);
  burst->SetGravityModifier(settings.gravity);
  burst->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  burst->SetRandomSeed(seed);
  object->SetActive(false);
  return object;
}

// Every well-formed piece of the asset, each with the stars it needs.
void AddConfetti(Varko::Player::PlayerCamera& follow, engine::Transform& rig) {
  const std::optional<CelebrationSettings> settings = LoadCelebration();
  if (!settings) return;
  uint32_t seed = 1;
  for (const ConfettiPiece& piece : settings->confetti) {
    if (piece.at.size() != 3 || piece.color.size() < 3 || piece.color.size() > 4) {
      engine::Debug::LogError(std::string("CameraRig: a confetti piece of \"") + kCelebrationAsset +
                              "\" needs \"at\" [x, y, z] and \"color\" [r, g, b(, a)]; it is left out");
      continue;
    }
    follow.confetti.emplace_back(Confetti("confetti" + std::to_string(seed), rig, *settings, piece, seed));
    follow.confettiStars.push_back(piece.stars);
    ++seed;
  }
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
  const float halfHeight = kRightCam.x * std::tan(kFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  follow->ceilingOverRig = kRightCam.y + halfHeight * (1.0f - 2.0f * kHudRowShare) - kClearOfHud;
  follow->climberMostBelowRig = kClimberMostBelowRig;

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
  AddConfetti(*follow, rig);
  return follow;
}

}  // namespace content
