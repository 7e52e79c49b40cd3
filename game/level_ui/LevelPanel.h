#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/core/Action.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/KeyCounter.h"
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
class LevelPanel : public engine::Behaviour {
 public:
  static constexpr int kActiveLevels = 6;      // distinct level scenes, "Level 1" ... "Level 6"
  static constexpr int kRateusLevels = 3;      // the rate-us prompt may come at saved levels that are multiples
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

  // The character, on its first frame, and the finisher building once it has built its floors;
  // the second of the two starts the progress bar.
  void SetPlayer(engine::Transform* playerTransform);
  void SetBuilding(Varko::Environment::Finisher::Building* building);
  // The character's callback for the moment the level opens; one added later is never called.
  void SetOnGameAllowed(TAK::Action onAllowed);
  // The building's colour for a floor; opaque black while no building is known.
  engine::Color GetFloorColor(int floor) const;

  // The forced-update window, when the version gate demands a newer build: the level never opens.
  bool IsHardUpdate();
  // The rate-us window, when it is due: the level opens when the window has closed.
  bool IsRateUsWindow();
  // Reports the level's start and opens it for play.
  void InitLevel();

  // Tutorial: needed until completed once; completed only when the last tip is dismissed.
  bool InnateTutorialRequired() const;
  void CompleteTutorial();
  void SetTutorial(const std::string& tip);
  void DismissTutorial();
  void SetFinalTutorial(bool final);

  // The coins picked in this level, shown on top of the balance; they are booked at the win.
  void UpdateCoins(int levelCoins);
  // Books a key at once.
  void KeyCollected();
  void SetScoreMultiplier(int multiplier);

  // One of these ends the level. A win books the level and the coins times the multiplier; a loss
  // keeps keys and tutorial. Both save before their window shows.
  void PlayerWin(int rewardCoin);
  void PlayerLoss();
  // The climb ended on the roof: the win earns all its stars.
  void SetRoofReached() { _roofReached = true; }

  void LvlStart();
  void LvlComplete();
  void LvlFail();

  // Waits `delay` seconds of game time, then loads the level scene of the saved progress.
  engine::Routine DelayedReload(float delay);

  // "level" and the number of the level being played (saved level + 1), at least three digits.
  static std::string ProgressionName(int savedLevel);
  // The level scene for a saved level: "Level 1" ... "Level 6", cycling.
  static std::string LevelSceneName(int savedLevel);

  int ScoreMultiplier() const { return _scoreMultiplier; }

  void Start() override;

 private:
  void StartTracking();

  std::vector<TAK::Action> _onGameAllowed;
  engine::Ref<engine::Transform> _playerTransform;
  engine::Ref<Varko::Environment::Finisher::Building> _building;
  bool _finalInnateTutorial = false;
  int _scoreMultiplier = 1;
  bool _roofReached = false;
};

}  // namespace Varko::UI::Panels
