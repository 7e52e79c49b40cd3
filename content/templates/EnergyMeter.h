#pragma once

namespace engine {
class GameObject;
}

namespace Varko::Player {
class EnergyCounter;
}

namespace content {

// Adds the energy meter to the climber: a direct child of `root` named "energyMeter", a
// world-space canvas above the climber's head with the value and a filled bar, facing the camera.
Varko::Player::EnergyCounter* AddEnergyMeter(engine::GameObject& root);

}  // namespace content
