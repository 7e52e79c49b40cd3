#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Varko::Player {
class PlayerCamera;
}

namespace content {

// Makes the level's camera rig at the climber's start, so it follows from the first frame: the
// root "CameraRig" with PlayerCamera takes `mainCamera` at the right-side offset, inside its
// "lookAhead" child that runs the view ahead of the climber's motion, and
// adds `otherSideCam` (the left-side offset), the two wind effects and the confetti. The level
// scene sets the rig's `player` once the climber exists.
Varko::Player::PlayerCamera* AddCameraRig(engine::Camera& mainCamera, engine::Vector3 climberStart);

}  // namespace content
