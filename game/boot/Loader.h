#pragma once

#include "engine/core/Ref.h"
#include "game/boot/StateLoader.h"
#include "game/core/LevelScenes.h"
#include "game/core/TAKBehaviour.h"

namespace engine {
class Animator;
}

namespace TAK {
class WindowLoader;
namespace Common {
class AnimStopAction;
}
}  // namespace TAK

namespace TAK::Loader {

// The boot scene's loader. It makes the hub, plays the logo, then walks the start-up states one a
// frame where nothing waits: consent (which may wait for the consent window), server data,
// migrations, the state components, and the ready step, which starts the platform services and
// 1.5 s of game time later opens the level scene of the saved progress, unless the server
// announces a newer version: then the forced-update window stays up instead.
class Loader : public Common::TAKBehaviour {
 public:
  // Seconds of game time from the ready step to the level request.
  static constexpr float kLevelRequestDelay = 1.5f;

  // Authored on the boot scene.
  engine::Ref<engine::Animator> animatorLoader;
  engine::Ref<Common::AnimStopAction> animStopAction;
  engine::Ref<WindowLoader> windowLoader;

  StateLoader stateLoader = StateLoader::Preload;
  // A state's work is under way (maybe waiting for the player): the poll does nothing.
  bool IsExecuteStateLoader = false;
  // The previous state has ended: the poll may run the current one.
  bool IsEndStateLoader = false;

  // The state after `state`: the next one up to Completed, which stays.
  static StateLoader GetNextState(StateLoader state);
  // The level scene's number, 1 to `activeLevels`, for a count of levels won; a negative count
  // (a damaged record) is taken modulo too, with a warning.
  static int LevelSceneNumber(int level, int activeLevels);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnAfterStart();
  void OnFirstAction();
  void OnLogoEnd();
  void HandleGDPR();
  // The end of each state: the poll may go on with the next one. The four perform the same tail.
  void HandleGDPREnd();
  void HandleObtainServerDataEnd();
  void HandleMigrationsEnd();
  void HandleLoadDataComponentsEnd();
  void EndState();
  void TryLoaderReady();
  void OpenFirstLevel();

  int _activeLevels = LevelScenes::kCount;
};

}  // namespace TAK::Loader
