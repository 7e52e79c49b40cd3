#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The game's sound component on the hub: its sounds and music made from content/sounds/, its
// tuning from the settings asset "GameSounds".
void AddGameSounds(engine::GameObject& hub);

}  // namespace content
