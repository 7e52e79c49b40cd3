#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace Player {
class LookParts;
}

namespace content {

// The climber drawn flat for the wardrobe, `size` canvas units across, with every pattern, eye,
// hat and tail-tip variant: its Player::LookParts shows one look at a time.
Player::LookParts* BuildLookPicture(engine::Transform& parent, engine::Vector2 at, float size);

}  // namespace content
