#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/testing/TestInput.h"
#include "game/boot/SceneLoader.h"
#include "game/core/AnimStopAction.h"
#include "game/core/GameCore.h"
#include "tests/game/support/GameFixture.h"

namespace game_testing {

// The game's hub and scene loader over small test scenes ("Loader", "Level 1", "Level 2", each a
// single marker object named after the scene). The transition screen is a test one without an
// animator: the test ends its "Show" and "Hide" through the relay (EndScreenAnimation).
class HubFixture : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // GameCore::Create and the hub's first frame.
  TAK::Main::Core::GameCore& StartHub();
  TAK::Main::SceneLoaderManager::SceneLoader& Loader();

  // The relay of the transition screen that is up now (fails the test when there is none).
  TAK::Common::AnimStopAction& ScreenRelay();
  // The running screen animation reports its end.
  void EndScreenAnimation() { ScreenRelay().CompleteAnim(); }
  // Runs a whole transition that LoadScene has started: "Show" ends after `showFrames`, "Hide" after
  // `hideFrames`, and the frames in between as long as they need.
  void CompleteTransition(int showFrames = 3, int hideFrames = 3);
  // The same once "Show" has ended: waits for the screen to start hiding, then ends "Hide".
  void CompleteTransitionFromHide(int hideFrames = 3);

  std::string ActiveSceneName() const;

  // What the scene loader announced, as "<event>:<scene>".
  std::vector<std::string> announced;
  void OnLoadStarted(const std::string& s) { announced.push_back("started:" + s); }
  void OnLoaded(const std::string& s) { announced.push_back("loaded:" + s); }
  void OnBeforeAnimation(const std::string& s) { announced.push_back("before:" + s); }
  void OnAnimationFinished(const std::string& s) { announced.push_back("finished:" + s); }
  void ListenToLoader();

  engine::testkit::TestInput input;

 private:
  void HideStarted(const std::string&) { hiding_ = true; }
  void HideEnded(const std::string&) { hiding_ = false; }
  bool hiding_ = false;
};

}  // namespace game_testing
