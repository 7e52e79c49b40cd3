#pragma once

namespace engine {
class Transform;
}
namespace Varko::UI {
class SettingsWindow;
}

namespace content {

// The gear on the HUD (top right, under the coin balance) and the settings window it opens, on
// top of everything else on the level's canvas.
Varko::UI::SettingsWindow* BuildSettingsWindow(engine::Transform& hudRoot, engine::Transform& canvas);

}  // namespace content
