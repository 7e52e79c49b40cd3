#pragma once

namespace engine {
class Collider;
}

namespace Varko::Player {
class PlayerCore;
}

namespace Varko::Environment {

// The climber a collider belongs to: the PlayerCore on the rigid body the collider is attached
// to. Colliders without a body, or whose body is not the climber's, give nullptr.
Player::PlayerCore* PlayerOf(const engine::Collider& collider);

}  // namespace Varko::Environment
