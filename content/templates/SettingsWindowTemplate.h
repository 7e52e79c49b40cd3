#pragma once

namespace engine {
class GameObject;
class Transform;
}
namespace TAK {
class WindowLoader;
}

namespace content {

// The gear on the HUD: top right, under the coin balance.
engine::GameObject* BuildSettingsGear(engine::Transform& hudRoot);

// The settings window, among the level's modal windows (under `presenter`, which presents it),
// and the gear wired to open it.
void BuildSettingsWindow(engine::GameObject& gear, TAK::WindowLoader& presenter);

}  // namespace content
