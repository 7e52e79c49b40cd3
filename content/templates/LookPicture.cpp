/*
 * Draws the climber as a flat picture out of simple shapes and records in its LookParts what a
 * look can change. Two lists are filled along the way: variants, the groups to be switched on or
 * off by slot and word, and painted, the pieces to be coloured by role. Painter does both the
 * drawing and the recording, and the helper functions share it. Shapes are drawn in the order they
 * are made, so the calls in BuildLookPicture run from the tail at the back to the hats at the
 * front.
 */
#include "content/templates/LookPicture.h"

#include <cmath>
#include <string>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/player/LookParts.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using Parts = Player::LookParts;
using Shape = engine::Image::Shape;

constexpr engine::Color kEyeWhite = engine::Color::white();
constexpr engine::Color kPupil = engine::Color::FromHex(0x1B1420);

// Shapes laid out on a picture of one unit across (its centre at 0, 0), scaled to the picture.
struct Painter {
  // Filled while the picture is drawn; the painter itself lasts no longer than the build.
  Parts& parts;
  engine::Transform& root;
  float size;

  // The group is as large as the picture and centred on it, so its pieces use the same coordinates
  // as those on the root. It takes its place in the drawing order when this is called. The slot is
  // part of the record because a word may repeat: "bow" is both a hat and a tail tip.
  GameObject* Group(Parts::Slot slot, const std::string& word) {
    GameObject* group = ui::Place(word, root, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    parts.variants.push_back({slot, word, group});
    return group;
  }
  // Position and box are fractions of the picture: at a size of 400, a box of 0.2 by 0.22 becomes
  // 80 by 88. A piece made here directly is not recorded, so it keeps the colour given, as the eye
  // whites and pupils do.
  GameObject* Piece(engine::Transform& parent, Vector2 at, Vector2 box, engine::Color color, Shape shape = Shape::Pill,
                    float turn = 0.0f) {
    GameObject* piece = ui::Place("piece", parent, {0.5f, 0.5f}, at * size, box * size);
    ui::Rect(piece).SetPivot({0.5f, 0.5f});
    if (turn != 0.0f) piece->transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    ui::AddShape(piece, color, shape, shape == Shape::RoundedRectangle ? 0.04f * size : 0.0f);
    return piece;
  }
  // White is a starting colour; the record of role and piece is what lets a look's colour reach
  // it.
  GameObject* Paint(Parts::Paint paint, engine::Transform& parent, Vector2 at, Vector2 box, Shape shape = Shape::Pill,
                    float turn = 0.0f) {
    GameObject* piece = Piece(parent, at, box, engine::Color::white(), shape, turn);
    parts.painted.push_back({paint, piece});
    return piece;
  }
};

void Patterns(Painter& p) {
  using P = Parts::Paint;
  GameObject* stripes = p.Group(Parts::Slot::Pattern, "stripes");
  for (const float y : {0.2f, 0.06f, -0.08f}) {
    // Half the width of the body's circle, radius 0.36, at height y. At 0.2 it is about 0.299,
    // which gives a stripe 0.55 wide after the 0.92 that keeps its ends inside the outline. A y
    // beyond 0.36 would take the root of a negative number.
    const float half = std::sqrt(0.36f * 0.36f - y * y);
    p.Paint(P::Pattern, stripes->transform(), {0.0f, y}, {2.0f * half * 0.92f, 0.05f});
  }
  GameObject* spots = p.Group(Parts::Slot::Pattern, "spots");
  for (const Vector2 at : {Vector2{-0.22f, 0.16f}, Vector2{0.24f, 0.2f}, Vector2{-0.26f, -0.12f}, Vector2{0.27f, -0.1f},
                           Vector2{0.02f, 0.3f}}) {
    p.Paint(P::Pattern, spots->transform(), at, {0.09f, 0.09f});
  }
  GameObject* patch = p.Group(Parts::Slot::Pattern, "patch");
  // The patches reach past the eyes above and to the outside, and the eyes are drawn over them
  // later.
  p.Paint(P::Pattern, patch->transform(), {-0.17f, 0.16f}, {0.26f, 0.24f});
  p.Paint(P::Pattern, patch->transform(), {0.17f, 0.16f}, {0.26f, 0.24f});
}

void Eyes(Painter& p, engine::Transform& face) {
  GameObject* wide = p.Group(Parts::Slot::Eyes, "wide");
  GameObject* sleepy = p.Group(Parts::Slot::Eyes, "sleepy");
  for (const float side : {-1.0f, 1.0f}) {
    const Vector2 eye{0.13f * side, 0.1f};
    // The plain eyes belong to the face, not to a variant, so they remain when neither group is
    // shown; the variants are laid over them.
    p.Piece(face, eye, {0.2f, 0.22f}, kEyeWhite);
    p.Piece(face, eye + Vector2{0.02f * side, -0.01f}, {0.09f, 0.1f}, kPupil);
    // Large enough to cover the plain pupil beneath it completely.
    p.Piece(wide->transform(), eye + Vector2{0.01f * side, -0.01f}, {0.14f, 0.15f}, kPupil);
    p.Piece(wide->transform(), eye + Vector2{0.03f * side, 0.03f}, {0.04f, 0.04f}, kEyeWhite);
    // A lid in the body's colour: it spans 0.1 to 0.22 in height, hiding the upper half of the eye
    // and a little above it.
    p.Paint(Parts::Paint::Body, sleepy->transform(), eye + Vector2{0.0f, 0.06f}, {0.22f, 0.12f}, Shape::RoundedRectangle);
  }
}

void Hats(Painter& p) {
  using P = Parts::Paint;
  auto& cap = p.Group(Parts::Slot::Hat, "cap")->transform();
  p.Paint(P::Hat, cap, {0.0f, 0.33f}, {0.46f, 0.2f});
  p.Paint(P::Hat, cap, {0.14f, 0.26f}, {0.36f, 0.05f});
  auto& bow = p.Group(Parts::Slot::Hat, "bow")->transform();
  p.Paint(P::Hat, bow, {-0.09f, 0.38f}, {0.16f, 0.12f});
  p.Paint(P::Hat, bow, {0.09f, 0.38f}, {0.16f, 0.12f});
  p.Paint(P::Belly, bow, {0.0f, 0.38f}, {0.06f, 0.06f});
  auto& band = p.Group(Parts::Slot::Hat, "headband")->transform();
  p.Paint(P::Hat, band, {0.0f, 0.26f}, {0.58f, 0.06f});
  auto& top = p.Group(Parts::Slot::Hat, "tophat")->transform();
  p.Paint(P::Hat, top, {0.0f, 0.33f}, {0.44f, 0.05f}, Shape::RoundedRectangle);
  p.Paint(P::Hat, top, {0.0f, 0.44f}, {0.26f, 0.2f}, Shape::RoundedRectangle);
  auto& horns = p.Group(Parts::Slot::Hat, "horns")->transform();
  p.Paint(P::Hat, horns, {-0.12f, 0.38f}, {0.06f, 0.14f}, Shape::Pill, 20.0f);
  p.Paint(P::Hat, horns, {0.12f, 0.38f}, {0.06f, 0.14f}, Shape::Pill, -20.0f);
  auto& flower = p.Group(Parts::Slot::Hat, "flower")->transform();
  for (int i = 0; i < 5; ++i) {
    // 1.2566 is a fifth of a full turn in radians, so five petals close the ring.
    const float a = static_cast<float>(i) * 1.2566f;
    p.Paint(P::Hat, flower, {0.18f + 0.05f * std::cos(a), 0.3f + 0.05f * std::sin(a)}, {0.07f, 0.07f});
  }
  p.Paint(P::Belly, flower, {0.18f, 0.3f}, {0.05f, 0.05f});
  auto& crown = p.Group(Parts::Slot::Hat, "crown")->transform();
  p.Paint(P::Hat, crown, {0.0f, 0.36f}, {0.28f, 0.08f}, Shape::RoundedRectangle);
  // Squares turned by 45 degrees stand on a corner; their lower corners, at about 0.378, sink into
  // the band, whose top is at 0.4.
  for (const float x : {-0.1f, 0.0f, 0.1f}) p.Paint(P::Hat, crown, {x, 0.42f}, {0.06f, 0.06f}, Shape::Rectangle, 45.0f);
}

// Every shape is placed relative to the tip, so a change to the tail needs just one new point
// here.
void Tips(Painter& p, Vector2 tip) {
  using P = Parts::Paint;
  p.Paint(P::Tip, p.Group(Parts::Slot::Tip, "pom")->transform(), tip, {0.12f, 0.12f});
  auto& bow = p.Group(Parts::Slot::Tip, "bow")->transform();
  p.Paint(P::Tip, bow, tip + Vector2{-0.05f, 0.0f}, {0.1f, 0.07f});
  p.Paint(P::Tip, bow, tip + Vector2{0.05f, 0.0f}, {0.1f, 0.07f});
  auto& star = p.Group(Parts::Slot::Tip, "star")->transform();
  p.Paint(P::Tip, star, tip, {0.09f, 0.09f}, Shape::Rectangle);
  // The same square turned by 45 degrees over the first makes a star of eight points.
  p.Paint(P::Tip, star, tip, {0.09f, 0.09f}, Shape::Rectangle, 45.0f);
  p.Paint(P::Tip, p.Group(Parts::Slot::Tip, "flame")->transform(), tip + Vector2{0.0f, 0.03f}, {0.09f, 0.15f});
}

}  // namespace

Player::LookParts* BuildLookPicture(engine::Transform& parent, Vector2 at, float size) {
  GameObject* picture = ui::Place("preview", parent, {0.5f, 0.5f}, at, {size, size});
  ui::Rect(picture).SetPivot({0.5f, 0.5f});
  auto* parts = picture->AddComponent<Parts>();
  Painter p{*parts, picture->transform(), size};
  using P = Parts::Paint;
  engine::Transform& root = picture->transform();
  // The tail curls up behind the body, to its tip at the upper right.
  p.Paint(P::Body, root, {0.34f, -0.12f}, {0.07f, 0.34f}, Shape::Pill, 35.0f);
  p.Paint(P::Body, root, {0.42f, 0.08f}, {0.07f, 0.2f}, Shape::Pill, -10.0f);
  Tips(p, {0.43f, 0.19f});
  for (const float side : {-1.0f, 1.0f}) p.Paint(P::Body, root, {0.24f * side, 0.28f}, {0.13f, 0.18f});
  // The diameter of 0.72 is twice the 0.36 that Patterns uses for its stripes; change them
  // together.
  p.Paint(P::Body, root, {0.0f, 0.0f}, {0.72f, 0.72f});
  Patterns(p);
  // Drawn over the patterns, so the two lower stripes show only at the sides of the belly.
  p.Paint(P::Belly, root, {0.0f, -0.06f}, {0.5f, 0.44f});
  // A plain group that is not recorded as a variant, so the nose and plain eyes stay on in every
  // look.
  GameObject* face = ui::Place("face", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
  p.Piece(face->transform(), {0.0f, -0.04f}, {0.06f, 0.045f}, kPupil);
  Eyes(p, face->transform());
  Hats(p);
  // All variants were built on top of one another; they start hidden, and the picture is a plain
  // climber until a look is chosen.
  for (const Parts::Variant& variant : parts->variants) variant.group->SetActive(false);
  return parts;
}

}  // namespace content
