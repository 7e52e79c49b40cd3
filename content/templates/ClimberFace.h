#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The climber's warm body colour (its tail is the same).
inline constexpr engine::Color kClimberColor{1.0f, 0.58f, 0.18f, 1.0f};

// The climber's round warm face with its big white eyes looking ahead: the product's mark, shared
// by the logo and the windows' badges. `size` is the face's diameter in canvas units.
engine::GameObject* AddClimberFace(engine::Transform* parent, const std::string& name, engine::Vector2 at, float size);

}  // namespace content
