#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/core/Action.h"
#include "game/core/ILevelHud.h"
#include "game/core/LevelScenes.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/KeyCounter.h"
#include "game/level_ui/LevelRewards.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"
#include "game/level_ui/ProgressCounter.h"
#include "game/level_ui/TutorialVisuals.h"

namespace TAK {
class WindowLoader;
}

namespace Varko::Environment::Finisher {
class Building;
}

namespace Varko::UI::Panels {

// The one controller of a level's flow: it opens the level for play, reports its start and end to
// analytics, books the result into the player's progress (saved before any result window shows),
// shows the win or lose window and then loads the next level scene. The character reaches the HUD
// and the player's progress only through it.
class LevelPanel : public engine::Behaviour, public ILevelHud {
 public:
  static constexpr int kActiveLevels = TAK::LevelScenes::kCount;        // distinct level scenes
  static constexpr int kRateusLevels = TAK::LevelScenes::kRateUsEvery;  // rate-us at multiples of this
  static constexpr float kWinReloadDelay = 1.0f;   // after the win window has been dismissed
  static constexpr float kLossReloadDelay = 0.3f;  // after the lose window

  // Authored in the scene.
  engine::Ref<CoinCounter> countCoins;
  engine::Ref<KeyCounter> countKeys;
  engine::Ref<TAK::WindowLoader> windowLoader;
  engine::Ref<ProgressCounter> countProgress;
  engine::Ref<TutorialVisuals> tutorial;
  engine::Ref<LevelWin> win;
  engine::Ref<LevelLose> lose;
  engine::Ref<LevelRewards> rewards;  // wardrobe, best result, key chest

  // The character, on its first frame, and the finisher building once it has built its floors;
  // the second of the two starts the progress bar.
  void SetPlayer(engine::Transform* playerTransform) override;
  void SetBuilding(Varko::Environment::Finisher::Building* building) override;
  // The character's callback for the moment the level opens; one added later is never called.
  void SetOnGameAllowed(TAK::Action onAllowed) override;
  // The building's colour for a floor; opaque black while no building is known.
  engine::Color GetFloorColor(int floor) const override;

  // The forced-update window, when the version gate demands a newer build: the level never opens.
  bool IsHardUpdate();
  // The rate-us window, when it is due: the level opens when the window has closed.
  bool IsRateUsWindow();
  // Reports the level's start and opens it for play.
  void InitLevel();

  // Tutorial: needed until completed once; completed only when the last tip is dismissed.
  bool InnateTutorialRequired() const override;
  void CompleteTutorial();
  void SetTutorial(const std::string& tip) override;
  void DismissTutorial() override;
  void SetFinalTutorial(bool final) override;
  void HideTutorial() override;

  // The coins picked in this level, shown on top of the balance; they are booked at the win.
  void UpdateCoins(int levelCoins) override;
  // Books a key at once.
  void KeyCollected() override;
  void SetScoreMultiplier(int multiplier) override;

  // One of these ends the level. A win books the level and the coins times the multiplier; a loss
  // keeps keys and tutorial. Both save before their window shows, and hide the tip box.
  void PlayerWin(int rewardCoin) override;
  void PlayerLoss() override;
  // The climb ended on the roof: the win earns all its stars.
  void SetRoofReached() override { _roofReached = true; }
  int StarsEarned() const override;

  void LvlStart();
  void LvlComplete();
  void LvlFail();

  // Waits `delay` seconds of game time, then loads the level scene of the saved progress.
  engine::Routine DelayedReload(float delay);

  // "level" and the number of the level being played (saved level + 1), at least three digits.
  static std::string ProgressionName(int savedLevel);
  // The level scene for a saved level: "Level 1" ... "Level <kActiveLevels>", cycling.
  static std::string LevelSceneName(int savedLevel, int activeLevels = kActiveLevels);

  int ScoreMultiplier() const { return _scoreMultiplier; }

  void Start() override;

 private:
  void StartTracking();
  // The building's floor the climb last reached, counted from 1; 0 for none.
  int FloorReached() const;

  std::vector<TAK::Action> _onGameAllowed;
  engine::Ref<engine::Transform> _playerTransform;
  engine::Ref<Varko::Environment::Finisher::Building> _building;
  bool _finalInnateTutorial = false;
  bool _tipsOver = false;  // the level has ended: no tip shows any more
  int _activeLevels = kActiveLevels;
  int _rateusLevels = kRateusLevels;
  int _scoreMultiplier = 1;
  bool _roofReached = false;
};

}  // namespace Varko::UI::Panels
