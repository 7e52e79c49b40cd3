/*
 * Holds the table of pickup kinds and builds the object behind each row. Registration checks the
 * table first, then hands each row's builder to the resources under the row's path; course words
 * and game types are looked up in the same table. Each builder starts from a shared root that
 * carries the trigger, the Pickup, the animator and the burst, and then adds its own shapes below
 * the root's "Visual" node. The shapes are laid out in the y-z plane, which the camera sees face
 * on.
 */
#include "content/world/PickupTemplates.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/world/WorldShapes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Meshes.h"
#include "game/world/Pickup.h"

namespace content {

namespace {

using Varko::Environment::Pickup;
using content::world::AddShape;
using content::world::Paint;

// Generous, so a swing that passes close takes it.
constexpr float kCatchRadius = 0.85f;
// Discs and rings face the camera, which looks along -x: their axis turned onto x.
constexpr engine::Vector3 kFacingCamera{0.0f, 0.0f, 90.0f};

constexpr engine::Color kBananaColor{1.0f, 0.86f, 0.18f, 1.0f};
constexpr engine::Color kBananaTips{0.42f, 0.28f, 0.1f, 1.0f};
constexpr float kBananaGlow = 0.3f;
// The mesh and the two end pieces both work from bend, span and thickness, so a change here moves
// them together.
constexpr float kBananaBend = 0.55f;   // radius of its curve
constexpr float kBananaSpan = 62.0f;   // degrees each way from the middle
constexpr float kBananaThickness = 0.17f;

constexpr engine::Color kCoinColor{1.0f, 0.76f, 0.1f, 1.0f};
constexpr engine::Color kCoinRim{0.93f, 0.55f, 0.02f, 1.0f};
constexpr engine::Color kCoinFace{1.0f, 0.9f, 0.45f, 1.0f};
constexpr float kCoinGlow = 0.4f;
constexpr float kCoinDiameter = 1.0f;
constexpr float kCoinThickness = 0.16f;

// Purple stands out on every sky of the game, blue, golden or violet.
constexpr engine::Color kKeyColor{0.66f, 0.3f, 1.0f, 1.0f};
constexpr float kKeyGlow = 0.5f;
constexpr float kKeySize = 1.45f;

constexpr int kBurstCount = 16;
constexpr float kBurstSpeed = 5.0f;
constexpr float kBurstSize = 0.32f;
constexpr float kBurstLifetime = 0.55f;

std::shared_ptr<const engine::Mesh> BananaMesh() {
  // Built on the first call and shared by every banana after that, which is why it is const.
  static const std::shared_ptr<const engine::Mesh> mesh = [] {
    std::vector<engine::Vector3> curve;
    for (int i = 0; i <= 12; ++i) {
      // Thirteen points from -62 to 62 degrees; i = 6 is the middle, at angle 0.
      const float a = (-kBananaSpan + 2.0f * kBananaSpan * static_cast<float>(i) / 12.0f) * engine::Mathf::Deg2Rad;
      // An arc with its lowest point in the middle and both ends raised. The 0.3 * bend shift
      // centres it roughly on the pickup: the middle lies at y = -0.165, the ends at about 0.127.
      curve.push_back({0.0f, kBananaBend * (1.0f - std::cos(a)) - kBananaBend * 0.3f, kBananaBend * std::sin(a)});
    }
    return engine::Meshes::SharedTube(curve, kBananaThickness, 10);
  }();
  return mesh;
}

// A root with the trigger, the Pickup, its animator and burst, and the empty "Visual" to draw in.
engine::GameObject* PickupRoot(const char* name, Pickup::PickupType type, const char* controller, engine::Color burst,
                               engine::Transform*& visual) {
  auto* root = engine::GameObject::Create(name);
  root->SetLayer(PhysicsLayers::Pickup);
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(kCatchRadius);
  // Handed back through the reference, so the caller's pointer may start as null and is set when
  // this returns.
  visual = &engine::GameObject::Create("Visual", &root->transform())->transform();
  auto* pickup = root->AddComponent<Pickup>();
  pickup->ownType = type;
  pickup->ownAnim = root->AddComponent<engine::Animator>();
  pickup->ownAnim->SetController(engine::AnimatorController::Load(controller));
  // The burst hangs from the root beside "Visual", so whatever moves or shrinks the drawn fruit,
  // coin or key leaves the particles alone.
  pickup->vfx = &content::world::AddBurst(root->transform(), "vfx", burst, kBurstCount, kBurstSpeed, kBurstSize, kBurstLifetime)->gameObject();
  return root;
}

engine::GameObject* Banana() {
  engine::Transform* visual = nullptr;
  auto* root = PickupRoot("Banana", Pickup::PickupType::Banana, "animations/Banana.json", kBananaColor, visual);
  AddShape(*visual, "Fruit", BananaMesh(), Paint(kBananaColor, kBananaGlow), {});
  // The same formula as the curve's last point, giving y of about 0.127 and z of about 0.486.
  // Change it together with BananaMesh, or the stem and tip come away from the fruit's ends.
  const float a = kBananaSpan * engine::Mathf::Deg2Rad;
  const float tipY = kBananaBend * (1.0f - std::cos(a)) - kBananaBend * 0.3f;
  const float tipZ = kBananaBend * std::sin(a);
  const engine::Vector3 tip{kBananaThickness * 1.6f, kBananaThickness * 1.6f, kBananaThickness * 1.6f};
  AddShape(*visual, "Stem", engine::Meshes::Sphere(), Paint(kBananaTips), {0.0f, tipY, tipZ}, tip);
  // The curve is symmetric about z = 0, so the other end needs only the sign of z turned.
  AddShape(*visual, "Tip", engine::Meshes::Sphere(), Paint(kBananaTips), {0.0f, tipY, -tipZ}, tip * 0.8f);
  return root;
}

engine::GameObject* Coin() {
  engine::Transform* visual = nullptr;
  auto* root = PickupRoot("Coin", Pickup::PickupType::Coin, "animations/Coin.json", kCoinColor, visual);
  AddShape(*visual, "Disc", engine::Meshes::Cylinder(), Paint(kCoinColor, kCoinGlow), {},
           {kCoinDiameter, kCoinThickness, kCoinDiameter}, kFacingCamera);
  AddShape(*visual, "Rim", engine::Meshes::Torus(kCoinDiameter * 0.5f, kCoinThickness * 0.5f), Paint(kCoinRim, kCoinGlow), {},
           engine::Vector3::one(), kFacingCamera);
  // Shares the disc's centre but is 1.3 times as thick, so the paler face stands out on both sides
  // instead of coinciding with the disc's surface.
  AddShape(*visual, "Face", engine::Meshes::Cylinder(), Paint(kCoinFace, kCoinGlow),  {0.0f, 0.0f, 0.0f},
           {kCoinDiameter * 0.55f, kCoinThickness * 1.3f, kCoinDiameter * 0.55f}, kFacingCamera);
  return root;
}

engine::GameObject* Key() {
  engine::Transform* visual = nullptr;
  auto* root = PickupRoot("Key", Pickup::PickupType::Key, "animations/Key.json", kKeyColor, visual);
  // The scale goes on a node of its own below "Visual", which leaves the scale of "Visual" free
  // for the animation. From here on the pointer means this inner node, and the sizes below are
  // multiplied by 1.45: the shaft's 0.8 becomes 1.16.
  visual = &engine::GameObject::Create("Shape", visual)->transform();
  visual->SetLocalScale(engine::Vector3::one() * kKeySize);
  const engine::Material paint = Paint(kKeyColor, kKeyGlow);
  AddShape(*visual, "Bow", engine::Meshes::Torus(0.26f, 0.09f), paint, {0.0f, 0.0f, -0.38f}, engine::Vector3::one(), kFacingCamera);
  AddShape(*visual, "Shaft", engine::Meshes::Box(), paint, {0.0f, 0.0f, 0.2f}, {0.14f, 0.14f, 0.8f});
  // Both teeth start at the shaft's middle line, y = 0, and hang down, this one to -0.28 and the
  // next to -0.22, so they overlap the shaft without a gap.
  AddShape(*visual, "Bit", engine::Meshes::Box(), paint, {0.0f, -0.14f, 0.48f}, {0.14f, 0.28f, 0.12f});
  AddShape(*visual, "Ward", engine::Meshes::Box(), paint, {0.0f, -0.11f, 0.3f}, {0.14f, 0.22f, 0.1f});
  return root;
}

// The builders stand above because the table takes their addresses. Lookups compare word or type,
// so the order of the rows carries no meaning.
constexpr PickupKind kKinds[] = {
    {"banana", Pickup::PickupType::Banana, kBananaTemplate, Banana},
    {"coin", Pickup::PickupType::Coin, kCoinTemplate, Coin},
    {"key", Pickup::PickupType::Key, kKeyTemplate, Key},
};

}  // namespace

std::string PickupKindsFault(std::span<const PickupKind> kinds) {
  for (int t = 0; t < Pickup::kPickupTypeCount; ++t) {
    // Counting catches a forgotten type (0 rows) and a doubled one (2 rows) with the same test.
    const auto rows = std::count_if(kinds.begin(), kinds.end(), [t](const PickupKind& k) { return static_cast<int>(k.type) == t; });
    if (rows != 1) return "pickup type " + std::to_string(t) + " has " + std::to_string(rows) + " rows, not one";
  }
  for (const PickupKind& a : kinds) {
    if (!a.build || !a.templatePath) return "the pickup kind \"" + std::string(a.word) + "\" has no template";
    for (const PickupKind& b : kinds) {
      // Rows are told apart by address, so a row is not reported as its own duplicate while a true
      // copy of it still is.
      if (&a == &b) continue;
      if (a.word == b.word) return "the pickup word \"" + std::string(a.word) + "\" stands in two rows";
      // Compared as text, since two equal paths may be different pointers.
      if (std::string_view(a.templatePath) == b.templatePath) return "the pickup template " + std::string(a.templatePath) + " stands in two rows";
    }
  }
  return {};
}

std::span<const PickupKind> PickupKinds() { return kKinds; }

const PickupKind* FindPickupKind(std::string_view word) {
  for (const PickupKind& kind : kKinds) {
    // An exact match, case included: "coin" finds its row, "Coin" does not. The result points into
    // the static table, so it stays valid and the caller must not free it.
    if (kind.word == word) return &kind;
  }
  return nullptr;
}

const PickupKind* FindPickupKind(Pickup::PickupType type) {
  for (const PickupKind& kind : kKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

void RegisterPickupTemplates() {
  // The whole table is checked before the first registration, so a faulty table registers no
  // template at all.
  if (const std::string fault = PickupKindsFault(kKinds); !fault.empty()) {
    engine::Runtime::Fail("PickupTemplates: " + fault);
    return;
  }
  for (const PickupKind& kind : kKinds) engine::Resources::RegisterTemplate(kind.templatePath, kind.build);
}

}  // namespace content
