#pragma once

namespace engine {
class Transform;
}

namespace content::climber {

// The wardrobe's parts on the climber built by BuildLook: every pattern, eye, hat and tail-tip
// variant, hidden, and a Player::LookParts on `rotator` that shows the worn look's variants and
// paints the fur, the belly and the parts in its colours, at once when another look is worn.
// `model` holds the body at its drawn size, `tail` is the tail's object.
void DressClimber(engine::Transform& rotator, engine::Transform& model, engine::Transform& tail);

}  // namespace content::climber
