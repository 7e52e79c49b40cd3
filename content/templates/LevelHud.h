#pragma once

namespace engine {
class GameObject;
class Transform;
}

namespace CustomComponents {
class CounterDigits;
}

namespace Varko::UI {
class CoinCounter;
class KeyCounter;
class ProgressCounter;
class TutorialVisuals;
class LevelWin;
class LevelLose;
namespace Panels {
class LevelPanel;
}
}  // namespace Varko::UI

namespace content {

struct LevelSceneParts;

// What the level's HUD and result windows are made of.
struct LevelHud {
  Varko::UI::CoinCounter* countCoins = nullptr;
  Varko::UI::KeyCounter* countKeys = nullptr;
  Varko::UI::ProgressCounter* countProgress = nullptr;
  Varko::UI::TutorialVisuals* tutorial = nullptr;
  Varko::UI::LevelWin* win = nullptr;
  Varko::UI::LevelLose* lose = nullptr;
  engine::GameObject* settingsGear = nullptr;  // the settings window is built with the modal windows
};

// The HUD along the top edge and the tip box low over the street, then the win and lose windows,
// on the level's screen canvas, drawn below whatever the canvas holds already (its modal windows).
LevelHud BuildLevelHud(engine::Transform& canvas);

// The level's controller, on the canvas beside the HUD and wired to it; its window presenter is
// the scene's to assign.
Varko::UI::Panels::LevelPanel* BuildLevelPanel(const LevelHud& hud, engine::Transform& canvas);

// The level scene's HUD, result windows and level panel on its screen canvas, the panel wired to
// the scene's window presenter.
void BuildLevelFlow(LevelSceneParts& parts);

}  // namespace content
