/*
 * Turns course records into trigger objects on the Hazard layer. An obstacle gets a root at its
 * course point, then a trigger and drawn shapes from the ball or the beam builder, and last the
 * component that deals damage. A death zone gets a box trigger and its own component, with nothing
 * drawn. Layer, trigger and component share the root while the shapes hang below it, so what is
 * hit and what is seen are sized separately.
 */
#include "content/world/Obstacles.h"

#include <algorithm>
#include <cmath>

#include "content/PhysicsLayers.h"
#include "content/meshes/SpikeMesh.h"
#include "content/world/WorldShapes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Meshes.h"
#include "game/world/DamageObject.h"
#include "game/world/DeathBox.h"

namespace content::world {

namespace {

using engine::Color;
using engine::Vector3;

constexpr const char* kBallController = "animations/SpikeBall.json";
constexpr float kFairness = 0.85f;  // share of the drawn size that hurts
constexpr float kBeamDepth = 0.8f;
constexpr Color kBeamColor{1.0f, 0.8f, 0.05f, 1.0f};
constexpr Color kBeamStripes{0.08f, 0.08f, 0.08f, 1.0f};
constexpr float kStripesPerUnit = 1.6f;
constexpr Color kCapColor{0.15f, 0.15f, 0.17f, 1.0f};
constexpr Color kLampColor{1.0f, 0.12f, 0.08f, 1.0f};
constexpr Color kBallColor{0.9f, 0.12f, 0.12f, 1.0f};
constexpr Color kBallSpikes{0.22f, 0.05f, 0.06f, 1.0f};
constexpr int kBallSpikeCount = 10;

void Beam(engine::GameObject& root, CoursePoint size) {
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  // Only height and length shrink, the depth stays whole: a beam 4 high and 1 long hurts over 3.4
  // by 0.85.
  box->SetSize({kBeamDepth, size.y * kFairness, size.z * kFairness});
  engine::Material stripes = Paint(kBeamColor, 0.2f);
  stripes.pattern = engine::SurfacePattern::Stripes;
  stripes.patternColor = kBeamStripes;
  // The scale grows with the longer side, so long and short beams look equally dense: 5 units give
  // 5 * 1.6 = 8, and 0.5 units would round to 1 but are held at 2.
  stripes.patternScale = {1.0f, std::max(2.0f, std::round(std::max(size.y, size.z) * kStripesPerUnit))};
  AddShape(root.transform(), "Beam", engine::Meshes::Box(), stripes, {}, {kBeamDepth, size.y, size.z});
  // Dark caps with a red lamp on both ends of the long side.
  const bool upright = size.y >= size.z;
  // Half the long side each way from the middle: a beam 4 high has its caps at y = -2 and 2. A
  // square beam counts as upright.
  for (float end : {-0.5f, 0.5f}) {
    const Vector3 at = upright ? Vector3{0.0f, end * size.y, 0.0f} : Vector3{0.0f, 0.0f, end * size.z};
    const Vector3 cap = upright ? Vector3{kBeamDepth + 0.1f, 0.3f, size.z + 0.1f} : Vector3{kBeamDepth + 0.1f, size.y + 0.1f, 0.3f};
    AddShape(root.transform(), "Cap", engine::Meshes::Box(), Paint(kCapColor), at, cap);
    AddShape(root.transform(), "Lamp", engine::Meshes::Sphere(), Paint(kLampColor, 0.9f), at + Vector3{kBeamDepth * 0.5f + 0.1f, 0.0f, 0.0f},
             {0.3f, 0.3f, 0.3f});
  }
}

void Ball(engine::GameObject& root, float diameter) {
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  // A diameter of 2 gives a trigger radius of 0.85. The drawn ball's radius is 0.7, so the inner
  // part of the spikes hurts too.
  sphere->SetRadius(diameter * 0.5f * kFairness);
  auto* visual = engine::GameObject::Create("Visual", &root.transform());
  AddShape(visual->transform(), "Ball", engine::Meshes::Sphere(), Paint(kBallColor, 0.25f), {}, Vector3::one() * (diameter * 0.7f));
  const float spike = diameter * 0.3f;
  for (int i = 0; i < kBallSpikeCount; ++i) {
    // Spikes round the course plane, so every one shows against the sky.
    const float angle = 360.0f * static_cast<float>(i) / kBallSpikeCount;
    auto* arm = engine::GameObject::Create("Spike", &visual->transform());
    // The arm turns about the ball's centre and carries its offset point round with it, 36 degrees
    // per spike.
    arm->transform().SetLocalEulerAngles({angle, 0.0f, 0.0f});
    AddShape(arm->transform(), "Point", SpikeMesh(), Paint(kBallSpikes), {0.0f, diameter * 0.3f, 0.0f}, {spike * 0.6f, spike, spike * 0.6f});
  }
  root.AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Load(kBallController));
}

}  // namespace

engine::GameObject* BuildObstacle(const CourseObstacle& obstacle, engine::Transform& parent) {
  const bool ball = obstacle.kind == CourseObstacle::Kind::Ball;
  auto* root = engine::GameObject::Create(ball ? "SpikeBall" : "Beam", &parent);
  root->SetLayer(PhysicsLayers::Hazard);
  root->transform().SetPosition(obstacle.at.At());
  // A ball takes its diameter from size.z alone; size.y has no effect on it.
  if (ball) Ball(*root, obstacle.size.z);
  else Beam(*root, obstacle.size);
  root->AddComponent<Varko::Environment::DamageObject>();
  return root;
}

engine::GameObject* BuildDeathZone(const CourseRect& zone, engine::Transform& parent) {
  auto* root = engine::GameObject::Create("DeathZone", &parent);
  root->SetLayer(PhysicsLayers::Hazard);
  root->transform().SetPosition(zone.Center().At());
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.0f, zone.Size().y, zone.Size().z});
  root->AddComponent<Varko::Environment::DeathBox>();
  return root;
}

}  // namespace content::world
