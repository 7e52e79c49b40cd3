/*
 * Adds the optional markings and clothes to a climber whose body and tail are already built, and
 * records them in a LookParts component on the rotator. Each piece hangs in a named group listed
 * under its slot, and the objects that take a look colour are listed with the paint they follow.
 * All the groups are made up front and left inactive, so a look can be put on by switching groups
 * and colouring listed objects. The figure's parts must exist beforehand, because the fur is found
 * by object name and the tail's tip is searched for in its mesh.
 */
#include "content/templates/ClimberOutfit.h"

#include <cmath>
#include <string>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/player/LookParts.h"
#include "game/player/TailTip.h"

namespace content::climber {

namespace {

using engine::GameObject;
using engine::Vector3;
using Parts = Player::LookParts;

// Leaves the material as the renderer makes it, so a piece has no look colour until it is also
// entered in `painted`.
GameObject* Shape(const std::string& name, engine::Transform& parent, std::shared_ptr<const engine::Mesh> mesh,
                  Vector3 position, Vector3 scale, Vector3 euler = Vector3::zero()) {
  GameObject* part = GameObject::Create(name, &parent);
  part->transform().SetLocalPosition(position);
  part->transform().SetLocalScale(scale);
  part->transform().SetLocalEulerAngles(euler);
  part->AddComponent<engine::MeshRenderer>()->SetMesh(std::move(mesh));
  return part;
}

// Keeps references only, so it must not outlive the component and the model it is given.
struct Dresser {
  Parts& parts;
  engine::Transform& model;

  // The slot is stored beside the word because words repeat between slots: "bow" is both a hat and
  // a tail tip.
  GameObject* Group(Parts::Slot slot, const std::string& word, engine::Transform& under) {
    GameObject* group = GameObject::Create(word, &under);
    parts.variants.push_back({slot, word, group});
    return group;
  }
  // Appends at the end of the list, which Eyes relies on when it takes the newest entry off again.
  GameObject* Painted(Parts::Paint paint, GameObject* object) {
    parts.painted.push_back({paint, object});
    return object;
  }
  GameObject* Ball(Parts::Paint paint, GameObject* group, Vector3 at, Vector3 scale, Vector3 euler = Vector3::zero()) {
    return Painted(paint, Shape("ball", group->transform(), engine::Meshes::Sphere(), at, scale, euler));
  }
  GameObject* Block(Parts::Paint paint, GameObject* group, Vector3 at, Vector3 scale, Vector3 euler = Vector3::zero()) {
    return Painted(paint, Shape("block", group->transform(), engine::Meshes::Box(), at, scale, euler));
  }
  GameObject* Drum(Parts::Paint paint, GameObject* group, Vector3 at, Vector3 scale, Vector3 euler = Vector3::zero()) {
    return Painted(paint, Shape("drum", group->transform(), engine::Meshes::Cylinder(), at, scale, euler));
  }
};

// The fur and the light belly, hands and feet take the look's body and belly colours.
void PaintFur(Dresser& d) {
  // The match is by exact name, so these strings must agree with the ones used where the figure is
  // built; a renamed part would silently drop out of the list. Eyes, nose and the inside of the
  // ears match nothing and keep their own colours.
  for (engine::MeshRenderer* renderer : d.model.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    GameObject* object = &renderer->gameObject();
    const std::string& name = object->Name();
    if (name == "body" || name == "earL" || name == "earR" || name == "bone") d.Painted(Parts::Paint::Body, object);
    if (name == "face" || name == "hand" || name == "foot") d.Painted(Parts::Paint::Belly, object);
  }
}

void Patterns(Dresser& d) {
  GameObject* stripes = d.Group(Parts::Slot::Pattern, "stripes", d.model);
  for (const float y : {0.28f, 0.08f, -0.12f}) {
    // A ball flattened to 0.09 high but 1.07 across is wider than the body of about one unit, so
    // only its rim comes out of the fur, as a ring.
    d.Ball(Parts::Paint::Pattern, stripes, {0.0f, y, -0.04f}, {1.07f, 0.09f, 1.04f});
  }
  GameObject* spots = d.Group(Parts::Slot::Pattern, "spots", d.model);
  for (const Vector3 at : {Vector3{0.36f, 0.22f, -0.24f}, Vector3{-0.4f, 0.02f, -0.2f}, Vector3{0.1f, 0.36f, -0.32f},
                           Vector3{-0.16f, -0.22f, -0.4f}, Vector3{0.42f, -0.14f, -0.06f}}) {
    d.Ball(Parts::Paint::Pattern, spots, at, {0.16f, 0.16f, 0.16f});
  }
  GameObject* patch = d.Group(Parts::Slot::Pattern, "patch", d.model);
  // Set back by 0.1, the patch reaches z -0.56 behind, past the body's back at about -0.48, but
  // only 0.36 in front, where the body hides it.
  d.Ball(Parts::Paint::Pattern, patch, {0.0f, 0.14f, -0.1f}, {1.05f, 0.8f, 0.92f});
}

void Eyes(Dresser& d) {
  GameObject* wide = d.Group(Parts::Slot::Eyes, "wide", d.model);
  GameObject* sleepy = d.Group(Parts::Slot::Eyes, "sleepy", d.model);
  for (const float side : {-1.0f, 1.0f}) {
    // Bigger pupils with a light in them, in front of the drawn ones.
    GameObject* pupil = d.Ball(Parts::Paint::Belly, wide, {0.22f * side, 0.17f, 0.47f}, {0.2f, 0.23f, 0.1f});
    // Ball needs some paint, so Belly is given and its entry is removed right after. Nothing may
    // be added to `painted` between the two, or pop_back would drop the wrong entry.
    pupil->GetComponent<engine::MeshRenderer>()->GetMaterial().color = engine::Color::FromHex(0x1B1420);
    d.parts.painted.pop_back();  // the pupil stays dark
    // Made with Shape rather than Ball, so it never enters the paint list.
    Shape("glint", wide->transform(), engine::Meshes::Sphere(), {0.25f * side, 0.22f, 0.52f}, {0.06f, 0.06f, 0.04f});
    // Lids of fur over the upper half of the eyes.
    d.Ball(Parts::Paint::Body, sleepy, {0.2f * side, 0.25f, 0.35f}, {0.39f, 0.25f, 0.38f});
  }
}

// Heights are in the model's units, where the top of the body is at about y 0.52; parts placed
// lower than that sink into the head, which leaves no gap under them.
void Hats(Dresser& d) {
  using P = Parts::Paint;
  GameObject* cap = d.Group(Parts::Slot::Hat, "cap", d.model);
  d.Ball(P::Hat, cap, {0.0f, 0.42f, -0.02f}, {0.74f, 0.36f, 0.74f});
  d.Drum(P::Hat, cap, {0.0f, 0.43f, 0.3f}, {0.5f, 0.02f, 0.36f});
  GameObject* bow = d.Group(Parts::Slot::Hat, "bow", d.model);
  d.Ball(P::Hat, bow, {-0.13f, 0.5f, 0.05f}, {0.22f, 0.16f, 0.1f});
  d.Ball(P::Hat, bow, {0.13f, 0.5f, 0.05f}, {0.22f, 0.16f, 0.1f});
  d.Ball(P::Hat, bow, {0.0f, 0.5f, 0.06f}, {0.09f, 0.09f, 0.09f});
  GameObject* band = d.Group(Parts::Slot::Hat, "headband", d.model);
  d.Ball(P::Hat, band, {0.0f, 0.3f, 0.0f}, {0.99f, 0.08f, 0.99f}, {-12.0f, 0.0f, 0.0f});
  GameObject* top = d.Group(Parts::Slot::Hat, "tophat", d.model);
  d.Drum(P::Hat, top, {0.0f, 0.46f, 0.0f}, {0.6f, 0.02f, 0.6f});
  d.Drum(P::Hat, top, {0.0f, 0.6f, 0.0f}, {0.38f, 0.15f, 0.38f});
  GameObject* horns = d.Group(Parts::Slot::Hat, "horns", d.model);
  d.Drum(P::Hat, horns, {-0.14f, 0.5f, 0.05f}, {0.08f, 0.1f, 0.08f}, {0.0f, 0.0f, 20.0f});
  d.Drum(P::Hat, horns, {0.14f, 0.5f, 0.05f}, {0.08f, 0.1f, 0.08f}, {0.0f, 0.0f, -20.0f});
  GameObject* flower = d.Group(Parts::Slot::Hat, "flower", d.model);
  for (int i = 0; i < 5; ++i) {
    // 1.2566 radians is a fifth of a full turn, so the petals sit at 0, 72, 144, 216 and 288
    // degrees round a centre off to one side.
    const float a = static_cast<float>(i) * 1.2566f;
    d.Ball(P::Hat, flower, {0.22f + 0.07f * std::cos(a), 0.44f + 0.07f * std::sin(a), 0.1f}, {0.09f, 0.09f, 0.05f});
  }
  // Takes the belly paint instead of the hat's and sits 0.02 further forward, so the middle stands
  // out from the petals.
  d.Ball(P::Belly, flower, {0.22f, 0.44f, 0.12f}, {0.06f, 0.06f, 0.05f});
  GameObject* crown = d.Group(Parts::Slot::Hat, "crown", d.model);
  d.Drum(P::Hat, crown, {0.0f, 0.5f, 0.0f}, {0.36f, 0.06f, 0.36f});
  for (int i = 0; i < 5; ++i) {
    // The same fifth of a turn, here round the vertical axis; sine goes to x and cosine to z, so
    // the first point is at the front, at z 0.15.
    const float a = static_cast<float>(i) * 1.2566f;
    d.Block(P::Hat, crown, {0.15f * std::sin(a), 0.6f, 0.15f * std::cos(a)}, {0.07f, 0.07f, 0.07f}, {45.0f, 0.0f, 45.0f});
  }
}

// The vertex furthest along the straight tail: its tip.
int TipVertex(const engine::Mesh& mesh) {
  // Also the answer for a mesh with no vertices, where 0 is not a usable index.
  int best = 0;
  float furthest = -1e9f;
  const bool straight = !mesh.blendShapes.empty();
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    Vector3 at = mesh.positions[static_cast<size_t>(i)];
    // The resting tail curls back over itself, so its largest z is not at the tip. Adding the
    // whole first blend shape gives the straightened position, where z grows all the way along.
    // The closing ring has no radius, so any of its vertices marks the same point.
    if (straight) at = at + mesh.blendShapes[0].deltaPositions[static_cast<size_t>(i)];
    if (at.z > furthest) {
      furthest = at.z;
      best = i;
    }
  }
  return best;
}

void Tips(Dresser& d, engine::Transform& tail) {
  auto* renderer = tail.gameObject().GetComponent<engine::MeshRenderer>();
  // Without a mesh there is no vertex to follow, so the tail then gets no tip variants at all.
  if (!renderer || !renderer->GetMesh()) return;
  GameObject* tipRoot = GameObject::Create("tailTip", &tail);
  auto* follow = tipRoot->AddComponent<Player::TailTip>();
  follow->tail = renderer;
  follow->weights = tail.gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  // The index is only meaningful for the mesh the tail has now, since another mesh would number
  // its vertices differently.
  follow->vertex = TipVertex(*renderer->GetMesh());
  // The tail is drawn thin and scaled up; the tip's parts are sized against that.
  using P = Parts::Paint;
  GameObject* pom = d.Group(Parts::Slot::Tip, "pom", tipRoot->transform());
  d.Ball(P::Tip, pom, Vector3::zero(), {0.14f, 0.14f, 0.14f});
  GameObject* bow = d.Group(Parts::Slot::Tip, "bow", tipRoot->transform());
  d.Ball(P::Tip, bow, {0.07f, 0.0f, 0.0f}, {0.12f, 0.08f, 0.05f});
  d.Ball(P::Tip, bow, {-0.07f, 0.0f, 0.0f}, {0.12f, 0.08f, 0.05f});
  GameObject* star = d.Group(Parts::Slot::Tip, "star", tipRoot->transform());
  // Two equal squares share one centre, one turned by 45 degrees, so their corners alternate into
  // eight points.
  d.Block(P::Tip, star, Vector3::zero(), {0.11f, 0.11f, 0.05f}, {0.0f, 0.0f, 45.0f});
  d.Block(P::Tip, star, Vector3::zero(), {0.11f, 0.11f, 0.05f});
  GameObject* flame = d.Group(Parts::Slot::Tip, "flame", tipRoot->transform());
  GameObject* fire = d.Ball(P::Tip, flame, {0.0f, 0.03f, 0.0f}, {0.12f, 0.18f, 0.12f});
  fire->GetComponent<engine::MeshRenderer>()->GetMaterial().emission = 0.6f;
}

}  // namespace

void DressClimber(engine::Transform& rotator, engine::Transform& model, engine::Transform& tail) {
  auto* parts = rotator.gameObject().AddComponent<Player::LookParts>();
  parts->followWorn = true;
  Dresser d{*parts, model};
  PaintFur(d);
  // The tail hangs outside the model, so PaintFur's search does not reach it and it has to be
  // listed here.
  parts->painted.push_back({Parts::Paint::Body, &tail.gameObject()});
  Patterns(d);
  Eyes(d);
  Hats(d);
  Tips(d, tail);
  // Runs last so that it catches every group. Only the groups are switched off: the "tailTip"
  // object above the tips stays active, along with its TailTip component.
  for (const Parts::Variant& variant : parts->variants) variant.group->SetActive(false);
}

}  // namespace content::climber
