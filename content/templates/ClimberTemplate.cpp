/*
 * Builds the climber and the banana that drops from it, and registers both builders with Resources
 * under the paths in the header. The climber's builder reads the tuning once, puts the body,
 * collider and controller on the root, then hangs the hook, the tracker, the meter and the drawn
 * look below it. PlayerCore is the centre of the wiring: the parts are handed to it as they are
 * made, and the hook and the pose point back to it. The banana is a plain falling body with a
 * shared mesh and two tips.
 */
#include "content/templates/ClimberTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/templates/ClimberLook.h"
#include "content/templates/EnergyMeter.h"
#include "content/templates/TrackerBox.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerPose.h"
#include "game/player/PlayerTargetTracker.h"
#include "platform/json/JsonRecord.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// The tuning of the climber, read from its settings asset.
struct ClimberSettings {
  // When the asset cannot be used, the climber is built from these defaults: zero for everything
  // but the mass, which stays 1.
  float velocityBoost = 0.0f;
  float speedLimit = 0.0f;
  float climbingSpeed = 0.0f;
  float energyConsumption = 0.0f;
  float hookSpeed = 0.0f;
  float hookMax = 0.0f;
  float hookMaxComply = 0.0f;
  float hookMin = 0.0f;
  float mass = 1.0f;
  float bodyRadius = 0.0f;  // the collider, in the climber's local units
};
// A new field belongs in the struct and in this list, and BuildClimber has to copy it to its
// component as well.
SKYSWING_RECORD(ClimberSettings, velocityBoost, speedLimit, climbingSpeed, energyConsumption, hookSpeed, hookMax, hookMaxComply,
                hookMin, mass, bodyRadius)

constexpr const char* kSettingsAsset = "Climber";
// Overrides the height of 2.2 that AddEnergyMeter sets, so the climber's meter sits 0.7 local
// units higher.
constexpr Vector3 kMeterAttachPoint{0.0f, 2.9f, 0.0f};

// A missing asset and one that does not convert both end in a logged error and default settings,
// so the caller needs no check. The error text starts out as the missing case because FromValue,
// which gets the chance to replace it, runs only when there is an asset.
ClimberSettings LoadSettings() {
  std::string error = "the asset is missing";
  if (const auto json = engine::Resources::LoadSettings(kSettingsAsset)) {
    if (auto settings = platform::JsonRecord::FromValue<ClimberSettings>(*json, &error)) return *settings;
  }
  engine::Debug::LogError(std::string("Climber: cannot use the settings \"") + kSettingsAsset + "\" (" + error +
                          "); the climber cannot swing");
  return {};
}

GameObject* BuildClimber() {
  const ClimberSettings settings = LoadSettings();

  GameObject* root = GameObject::Create("Climber");
  root->SetLayer(PhysicsLayers::Player);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(settings.mass);
  // The body turns only in the drawing (varkoRotator); the physics keeps it upright.
  body->SetFreezeRotation(true);
  root->AddComponent<engine::SphereCollider>()->SetRadius(settings.bodyRadius);
  // Made before the hook, so each physics step places the climber on the rope before the hook
  // pins its connector.
  auto* core = root->AddComponent<Varko::Player::PlayerCore>();
  core->ownRigidbody = body;
  core->velocityBoost = settings.velocityBoost;
  core->speedLimit = settings.speedLimit;
  core->climbingSpeed = settings.climbingSpeed;
  core->energyConsumption = settings.energyConsumption;
  // Fetched by path, so the banana's template has to be registered before a climber is built.
  core->bananaDropPrefab = engine::Resources::LoadTemplate(kBananaDropTemplate);

  GameObject* hookObject = GameObject::Create("hook", &root->transform());
  auto* hook = hookObject->AddComponent<Varko::Player::PlayerHook>();
  hook->hookSpeed = settings.hookSpeed;
  hook->hookMax = settings.hookMax;
  hook->hookMaxComply = settings.hookMaxComply;
  hook->hookMin = settings.hookMin;
  // Hook and controller refer to each other. The controller gets its side only after the connector
  // and the joint are in place.
  hook->core = core;
  // The connector flies by its transform and touches nothing; its joint ties the climber to it.
  GameObject* connector = GameObject::Create("hookConnector", &hookObject->transform());
  auto* connectorBody = connector->AddComponent<engine::Rigidbody>();
  // Kinematic, so the pull of the joint moves the climber and not the connector.
  connectorBody->SetIsKinematic(true);
  connectorBody->SetUseGravity(false);
  auto* joint = connector->AddComponent<engine::ConfigurableJoint>();
  joint->SetConnectedBody(body);
  hook->hookConnector = connectorBody;
  hook->attachJoints = {joint};
  core->hook = hook;

  core->tracker = AddTrackerBox(*root);
  core->energyMeter = AddEnergyMeter(*root);
  // Clear of the head, which is two units across.
  core->energyMeter->transform().SetLocalPosition(kMeterAttachPoint);

  GameObject* rotator = GameObject::Create("varkoRotator", &root->transform());
  // Built under the rotator and not under the root, so turning the rotator turns the drawing while
  // the body, the hook and the meter keep their orientation.
  const climber::Look look = climber::BuildLook(rotator->transform());
  core->varkoRotator = &rotator->transform();
  core->ownMesh = look.body;
  core->tailCore = look.tail;
  core->ownAnim = look.animator;
  core->flag = look.flag;
  auto* pose = root->AddComponent<Varko::Player::PlayerPose>();
  pose->core = core;
  core->pose = pose;
  return root;
}

// ---- the dropped banana ----

constexpr engine::Color kBananaPeel{1.0f, 0.86f, 0.16f, 1.0f};
constexpr engine::Color kBananaTip{0.42f, 0.28f, 0.12f, 1.0f};
constexpr float kBananaMass = 0.2f;

std::shared_ptr<const engine::Mesh> BananaMesh() {
  static const std::shared_ptr<const engine::Mesh> mesh = [] {
    std::vector<Vector3> arc;
    for (int i = 0; i <= 8; ++i) {
      const float a = (-50.0f + 100.0f * static_cast<float>(i) / 8.0f) * engine::Mathf::Deg2Rad;
      arc.push_back({0.0f, 0.35f - 0.35f * std::cos(a), 0.35f * std::sin(a)});
    }
    return engine::Meshes::SharedTube(arc, 0.085f, 8);
  }();
  return mesh;
}

GameObject* BuildBananaDrop() {
  GameObject* root = GameObject::Create("BananaDrop");
  // No collider: it touches neither the climber nor its tracker, and picks nothing up.
  root->SetLayer(PhysicsLayers::Debris);
  root->AddComponent<engine::Rigidbody>()->SetMass(kBananaMass);
  auto* peel = root->AddComponent<engine::MeshRenderer>();
  peel->SetMesh(BananaMesh());
  peel->GetMaterial().color = kBananaPeel;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* tip = GameObject::Create("tip", &root->transform());
    // The same arc formula at its two ends. The cosine is equal for both, so only z changes sign.
    // The 0.35 and the 50 degrees must match BananaMesh, or the tips come away from the peel.
    tip->transform().SetLocalPosition({0.0f, 0.35f - 0.35f * std::cos(50.0f * engine::Mathf::Deg2Rad),
                                       side * 0.35f * std::sin(50.0f * engine::Mathf::Deg2Rad)});
    tip->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    auto* renderer = tip->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Meshes::Sphere());
    renderer->GetMaterial().color = kBananaTip;
  }
  return root;
}

}  // namespace

// Register both together: building a climber looks up the banana's template.
void RegisterClimberTemplates() {
  engine::Resources::RegisterTemplate(kBananaDropTemplate, BuildBananaDrop);
  engine::Resources::RegisterTemplate(kClimberTemplate, BuildClimber);
}

}  // namespace content
