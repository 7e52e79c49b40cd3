#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Action.h"
#include "game/level_ui/ChestWindow.h"
#include "game/level_ui/KeyCounter.h"
#include "game/level_ui/WardrobeWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TAK {
class WindowLoader;
}

namespace Varko::UI {

// What a level gives to play for, beside its flow: the wardrobe's HUD button (there until the
// level's first press), the scene's best result on its start, the keys towards the next chest in
// the key slots, and the chest window after a win whose keys have earned one.
class LevelRewards : public engine::Behaviour {
 public:
  // Authored in the scene.
  engine::Ref<engine::Button> wardrobeButton;
  engine::Ref<WardrobeWindow> wardrobeWindow;
  engine::Ref<ChestWindow> chestWindow;
  engine::Ref<engine::Text> bestLabel;
  engine::Ref<engine::GameObject> bestChip;             // holds the label and the stars
  std::vector<engine::Ref<engine::GameObject>> bestStars;  // each a group of images, lit or dimmed
  engine::Color starLit = engine::Color::white();
  engine::Color starDim = engine::Color::white();
  engine::Ref<KeyCounter> countKeys;
  engine::Ref<TAK::WindowLoader> windowLoader;

  // "BEST  floor 7", beside the stars, for a scene won before.
  static std::string BestText(int floor);

  // The keys towards the next chest, in the slots.
  void ShowKeys();
  // Keeps the win's floor and stars as the scene's best where they beat it.
  void RecordWin(const std::string& scene, int floor, int stars);
  // A chest earned and not yet opened.
  bool ChestDue() const;
  // The chest window once the win window has gone (kChestDelay); `then` once it has closed, at
  // once when no chest is due.
  void ShowChest(TAK::Action then);
  static constexpr float kChestDelay = 0.6f;
  void OpenWardrobe();
  // The level's first press has reached the climber: the wardrobe and the best give way to play.
  void PlayStarted();

  void Start() override;

 private:
  engine::Routine PresentChest(TAK::Action then);
  bool _wardrobeOpen = false;
};

}  // namespace Varko::UI
