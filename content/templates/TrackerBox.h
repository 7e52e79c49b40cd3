#pragma once

namespace engine {
class GameObject;
}

namespace Varko::Player {
class PlayerTargetTracker;
}

namespace content {

// Adds the grab-point tracker to the climber: a direct child of `root` named "tracker" with a
// trigger box on the tracker's layer, which touches grab points only. It keeps its world size
// while the climber grows.
Varko::Player::PlayerTargetTracker* AddTrackerBox(engine::GameObject& root);

}  // namespace content
