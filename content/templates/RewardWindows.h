#pragma once

namespace engine {
class Transform;
}

namespace Varko::UI {
class CoinCounter;
class KeyCounter;
class LevelRewards;
}  // namespace Varko::UI

namespace content {

// The wardrobe's HUD button (bottom left) and the scene's best (under the progress bar), on the
// HUD; the wardrobe and key-chest windows, last on the canvas, so above the window set's
// backdrop; and the LevelRewards that ties them together.
Varko::UI::LevelRewards* BuildLevelRewards(engine::Transform& canvas, engine::Transform& hud,
                                           Varko::UI::CoinCounter* coins, Varko::UI::KeyCounter* keys);

}  // namespace content
