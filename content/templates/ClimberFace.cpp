/*
 * Builds a flat face out of five nested discs: one in the climber's colour, two white eyes
 * parented to it and a pupil parented to each eye, so placing the outer disc carries the rest
 * along.
 */
#include "content/templates/ClimberFace.h"

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"

namespace content {

namespace {

constexpr engine::Color kEyeWhite = engine::Color::white();
constexpr engine::Color kPupil{0.10f, 0.12f, 0.26f, 1.0f};
// Proportions of the face's diameter.
constexpr float kEyeSize = 0.34f;
// At size 100 the eyes are 34 across with their centres 42 apart, which leaves a gap of 8 between
// them.
constexpr float kEyeApart = 0.21f;
constexpr float kEyeHeight = 0.10f;
constexpr float kPupilSize = 0.16f;
constexpr engine::Vector2 kLookAhead{0.045f, -0.02f};

engine::GameObject* Circle(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size,
                           engine::Color color) {
  engine::GameObject* circle = ui::Object(name, parent);
  ui::Place(circle, at, {size, size});
  ui::AddPill(circle, color);
  return circle;
}

}  // namespace

engine::GameObject* AddClimberFace(engine::Transform* parent, const std::string& name, engine::Vector2 at, float size) {
  engine::GameObject* face = Circle(name, parent, at, size, kClimberColor);
  for (const float side : {-1.0f, 1.0f}) {
    engine::GameObject* eye = Circle(side < 0 ? "EyeLeft" : "EyeRight", &face->transform(),
                                     {side * kEyeApart * size, kEyeHeight * size}, kEyeSize * size, kEyeWhite);
    // The offset is not mirrored by `side`, so both pupils shift the same way and the face looks
    // in one direction.
    Circle("Pupil", &eye->transform(), kLookAhead * size, kPupilSize * size, kPupil);
  }
  return face;
}

}  // namespace content
