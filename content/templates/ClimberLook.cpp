#include "content/templates/ClimberLook.h"

#include <string>

#include "content/templates/ClimberMeshes.h"
#include "content/templates/ClimberOutfit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace content::climber {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr const char* kController = "animations/Climber.json";

// The body is a ball this many units across (its parts are laid out for one); the tail leaves its
// back here, in the body's units.
constexpr float kModelSize = 2.0f;
constexpr Vector3 kTailBase{0.0f, -0.2f, -0.4f};

// The grab points coil a ring of the same fur round themselves.
constexpr Color kFur{0.96f, 0.6f, 0.14f, 1.0f};
constexpr Color kFace = Color::FromHex(0xFFE0B0);
constexpr Color kEyeWhite = Color::FromHex(0xFFFFFF);
constexpr Color kPupil = Color::FromHex(0x1B1420);
constexpr Color kEarInside = Color::FromHex(0xF7A0A0);
constexpr Color kFlagPole = Color::FromHex(0x7A5230);
constexpr Color kFlagCloth = Color::FromHex(0xFFFFFF);
// A share of its own light, so the warm fur and the face keep their colour under the dusk and
// night skies' dim sun.
constexpr float kOwnLight = 0.3f;

GameObject* Part(const std::string& name, engine::Transform& parent, std::shared_ptr<const engine::Mesh> mesh,
                 Color color, Vector3 position, Vector3 scale, float emission = 0.0f) {
  GameObject* part = GameObject::Create(name, &parent);
  part->transform().SetLocalPosition(position);
  part->transform().SetLocalScale(scale);
  auto* renderer = part->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->GetMaterial().color = color;
  renderer->GetMaterial().emission = emission;
  return part;
}

GameObject* Sphere(const std::string& name, engine::Transform& parent, Color color, Vector3 position, Vector3 scale,
                   float emission = 0.0f) {
  return Part(name, parent, engine::Meshes::Sphere(), color, position, scale, emission);
}

void Eye(const std::string& name, engine::Transform& figure, float side) {
  GameObject* eye = Sphere(name, figure, kEyeWhite, {0.2f * side, 0.17f, 0.33f}, {0.36f, 0.4f, 0.36f}, 0.35f);
  // Looking ahead and a little out, so the pupil shows from either side.
  Sphere("pupil", eye->transform(), kPupil, Vector3{0.35f * side, 0.05f, 0.94f}.Normalized() * 0.33f,
         {0.48f, 0.52f, 0.48f});
}

void Ear(const std::string& name, engine::Transform& figure, float side) {
  GameObject* ear = Sphere(name, figure, kFur, {0.27f * side, 0.44f, -0.06f}, {0.12f, 0.22f, 0.22f});
  Sphere("inside", ear->transform(), kEarInside, {0.3f * side, 0.02f, 0.1f}, {0.5f, 0.66f, 0.66f});
}

// A limb hangs from its pivot along its local -y; the pivot's turn points it.
GameObject* Limb(const std::string& name, engine::Transform& figure, Vector3 pivot, float pitch, float length,
                 float radius) {
  GameObject* limb = GameObject::Create(name, &figure);
  limb->transform().SetLocalPosition(pivot);
  limb->transform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
  Part("bone", limb->transform(), engine::Meshes::Capsule(radius, length), kFur, {0.0f, -length * 0.5f, 0.0f},
       Vector3::one());
  return limb;
}

constexpr float kArmLength = 0.42f;

GameObject* Arm(const std::string& name, engine::Transform& figure, float side) {
  GameObject* arm = Limb(name, figure, {0.37f * side, -0.06f, 0.2f}, -50.0f, kArmLength, 0.075f);
  Sphere("hand", arm->transform(), kFace, {0.0f, -kArmLength, 0.0f}, {0.17f, 0.17f, 0.17f});
  return arm;
}

// The white flag of an exhausted climb, held in the hand: its pole goes on along the arm.
GameObject* Flag(engine::Transform& arm) {
  GameObject* flag = GameObject::Create("flag", &arm);
  flag->transform().SetLocalPosition({0.0f, -kArmLength, 0.0f});
  Part("pole", flag->transform(), engine::Meshes::Cylinder(), kFlagPole, {0.0f, -0.4f, 0.0f}, {0.04f, 0.9f, 0.04f});
  Part("cloth", flag->transform(), engine::Meshes::Box(), kFlagCloth, {0.0f, -0.7f, 0.2f}, {0.03f, 0.28f, 0.4f},
       0.3f);
  flag->SetActive(false);
  return flag;
}

void Leg(const std::string& name, engine::Transform& figure, float side) {
  GameObject* leg = Limb(name, figure, {0.2f * side, -0.36f, 0.06f}, -10.0f, 0.28f, 0.085f);
  Sphere("foot", leg->transform(), kFace, {0.0f, -0.3f, 0.07f}, {0.18f, 0.11f, 0.27f});
}

engine::SkinnedMeshRenderer* Skinned(GameObject* part) { return part->AddComponent<engine::SkinnedMeshRenderer>(); }

}  // namespace

Look BuildLook(engine::Transform& rotator) {
  Look look;
  // Everything that moves as one figure: the animator bounces and squashes it.
  GameObject* figure = GameObject::Create("figure", &rotator);
  // The body and limbs at their drawn size. The tail stays outside: the controller scales it to
  // reach the connector against the climber's own scale only.
  GameObject* model = GameObject::Create("model", &figure->transform());
  model->transform().SetLocalScale(Vector3::one() * kModelSize);
  engine::Transform& m = model->transform();

  look.body = Skinned(Part("body", m, BodyMesh(), kFur, Vector3::zero(), Vector3::one(), kOwnLight));
  Sphere("face", m, kFace, {0.0f, 0.0f, 0.22f}, {0.78f, 0.66f, 0.6f}, kOwnLight);
  Sphere("nose", m, kPupil, {0.0f, -0.08f, 0.53f}, {0.09f, 0.07f, 0.07f});
  Eye("eyeL", m, -1.0f);
  Eye("eyeR", m, 1.0f);
  Ear("earL", m, -1.0f);
  Ear("earR", m, 1.0f);
  Arm("armL", m, -1.0f);
  look.flag = Flag(Arm("armR", m, 1.0f)->transform());
  Leg("legL", m, -1.0f);
  Leg("legR", m, 1.0f);

  GameObject* tail = Part("tail", figure->transform(), TailMesh(), kFur, kTailBase * kModelSize, Vector3::one(), kOwnLight);
  // Back and up: the pose the free tail keeps returning to.
  tail->transform().SetLocalRotation(engine::Quaternion::LookRotation({0.0f, 0.45f, -1.0f}));
  look.tail = Skinned(tail);
  DressClimber(rotator, m, tail->transform());

  look.animator = rotator.gameObject().AddComponent<engine::Animator>();
  look.animator->SetController(engine::AnimatorController::Load(kController));
  return look;
}

}  // namespace content::climber
