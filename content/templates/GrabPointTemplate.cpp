#include "content/templates/GrabPointTemplate.h"

#include <memory>
#include <string>

#include "content/PhysicsLayers.h"
#include "content/meshes/SpikeMesh.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/player/Grabbable.h"

namespace content {

namespace {

using Varko::Environment::Grabbable;
using Varko::Environment::GrabbableType;

constexpr const char* kMarkerController = "animations/GrabPointMarker.json";
constexpr const char* kTailRingController = "animations/GrabPointTailRing.json";

// The ring faces the camera, which looks along -x: a torus turned so its axis runs along x.
constexpr engine::Vector3 kFacingCamera{0.0f, 0.0f, 90.0f};
constexpr float kRingRadius = 0.95f;
constexpr float kRingTube = 0.2f;
constexpr engine::Color kRingColor{1.0f, 0.95f, 0.7f, 1.0f};
constexpr float kRingGlow = 0.45f;
// A dark rim just behind the ring keeps it readable against a pale sky.
constexpr float kRimTube = 0.3f;
constexpr float kRimBehind = -0.18f;
constexpr engine::Color kRimColor{0.16f, 0.18f, 0.3f, 1.0f};
// How near the ring's centre the tracker's box has to come to take the point in.
constexpr float kCatchRadius = 1.2f;

// A short rod up to a small ledge the ring hangs from.
constexpr float kRodLength = 1.3f;
constexpr float kRodThickness = 0.12f;
constexpr engine::Vector3 kLedgeSize{0.7f, 0.22f, 1.1f};
constexpr engine::Color kRodColor{0.24f, 0.27f, 0.33f, 1.0f};

// Thorns: a red sleeve over the ring and spikes all round it.
constexpr float kSleeveTube = 0.25f;
constexpr engine::Color kThornColor{0.9f, 0.16f, 0.14f, 1.0f};
constexpr engine::Color kSpikeColor{0.72f, 0.08f, 0.08f, 1.0f};
constexpr int kSpikes = 8;
constexpr engine::Vector3 kSpikeSize{0.36f, 0.75f, 0.36f};

// The target marker: a wide ring in the accent colour, drawn unlit so it reads at once; its
// animation pulses it between this colour and a paler one.
constexpr float kMarkerRadius = 2.05f;
constexpr float kMarkerTube = 0.36f;
constexpr engine::Color kMarkerColor{1.0f, 0.18f, 0.55f, 1.0f};

// The ring of tail, in the climber's fur colour, thicker than the ring it wraps.
constexpr float kCoilTube = 0.3f;
constexpr engine::Color kTailColor{0.96f, 0.6f, 0.14f, 1.0f};

engine::GameObject* Piece(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition) {
  engine::GameObject* piece = engine::GameObject::Create(name, &parent);
  piece->transform().SetLocalPosition(localPosition);
  return piece;
}

engine::MeshRenderer* Draw(engine::GameObject* object, std::shared_ptr<const engine::Mesh> mesh, engine::Color color,
                           float emission = 0.0f) {
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->GetMaterial().color = color;
  renderer->GetMaterial().emission = emission;
  return renderer;
}

engine::GameObject* Ring(const std::string& name, engine::Transform& parent, float radius, float tube,
                         engine::Color color, float emission) {
  engine::GameObject* ring = Piece(name, parent, engine::Vector3::zero());
  ring->transform().SetLocalEulerAngles(kFacingCamera);
  Draw(ring, engine::Meshes::Torus(radius, tube), color, emission);
  return ring;
}

engine::GameObject* Thorns(engine::Transform& parent) {
  engine::GameObject* thorns = Piece("thorns", parent, engine::Vector3::zero());
  Ring("sleeve", thorns->transform(), kRingRadius, kSleeveTube, kThornColor, kRingGlow);
  // Spikes stand out of the ring in the course plane (y-z), evenly round it.
  for (int i = 0; i < kSpikes; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kSpikes;
    const float a = degrees * engine::Mathf::Deg2Rad;
    const engine::Vector3 out{0.0f, std::sin(a), std::cos(a)};
    engine::GameObject* spike = Piece("spike" + std::to_string(i), thorns->transform(), out * (kRingRadius + kSleeveTube * 0.5f));
    spike->transform().SetLocalEulerAngles({90.0f - degrees, 0.0f, 0.0f});
    spike->transform().SetLocalScale(kSpikeSize);
    Draw(spike, SpikeMesh(), kSpikeColor);
  }
  return thorns;
}

engine::Animator* Animated(const std::string& name, engine::Transform& parent, const char* controller) {
  engine::GameObject* holder = Piece(name, parent, engine::Vector3::zero());
  auto* animator = holder->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(controller));
  return animator;
}

engine::GameObject* BuildGrabPoint(GrabbableType type) {
  engine::GameObject* root = engine::GameObject::Create(type == GrabbableType::Thorny ? "ThornyGrabPoint" : "GrabPoint");
  root->SetLayer(PhysicsLayers::Grabbable);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->SetRadius(kCatchRadius);
  trigger->SetIsTrigger(true);
  engine::Transform& t = root->transform();

  Ring("ring", t, kRingRadius, kRingTube, kRingColor, kRingGlow);
  Ring("rim", t, kRingRadius, kRimTube, kRimColor, 0.0f)->transform().SetLocalPosition({kRimBehind, 0.0f, 0.0f});
  engine::GameObject* rod = Piece("rod", t, {0.0f, kRingRadius + kRodLength * 0.5f, 0.0f});
  rod->transform().SetLocalScale({kRodThickness, kRodLength, kRodThickness});
  Draw(rod, engine::Meshes::Cylinder(), kRodColor);
  engine::GameObject* ledge = Piece("ledge", t, {0.0f, kRingRadius + kRodLength + kLedgeSize.y * 0.5f, 0.0f});
  ledge->transform().SetLocalScale(kLedgeSize);
  Draw(ledge, engine::Meshes::Box(), kRodColor);

  auto* grabbable = root->AddComponent<Grabbable>();
  grabbable->ownType = type;
  grabbable->thorns = Thorns(t);

  grabbable->animIndicator = Animated("animIndicator", t, kMarkerController);
  engine::GameObject* marker = Ring("marker", grabbable->animIndicator->transform(), kMarkerRadius, kMarkerTube, kMarkerColor, 1.0f);
  marker->SetActive(false);

  grabbable->animTailring = Animated("animTailring", t, kTailRingController);
  engine::GameObject* coil = Ring("coil", grabbable->animTailring->transform(), kRingRadius, kCoilTube, kTailColor, 0.0f);
  coil->SetActive(false);
  return root;
}

}  // namespace

void RegisterGrabPointTemplates() {
  engine::Resources::RegisterTemplate(kGrabPointTemplate, [] { return BuildGrabPoint(GrabbableType::Normal); });
  engine::Resources::RegisterTemplate(kThornyGrabPointTemplate, [] { return BuildGrabPoint(GrabbableType::Thorny); });
}

}  // namespace content
