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
// HUD; the wardrobe and key-chest windows under `windows` (the window set, above its backdrop);
// and the LevelRewards that ties them together.
Varko::UI::LevelRewards* BuildLevelRewards(engine::Transform& windows, engine::Transform& hud,
                                           Varko::UI::CoinCounter* coins, Varko::UI::KeyCounter* keys);

}  // namespace content
