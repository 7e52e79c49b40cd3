/*
 * Drives the cheat panel by pressing its buttons and reads the result from global state: the
 * engine's time scale, the saving switch and the player's speed flag. The fixture starts the hub
 * in a scene with a marked canvas, has a controller build the panel there and keeps pointers to
 * both. That global state outlives a test, so the teardown puts it back. Tests about the stored
 * save write a record and flush it first, then read it back through a freshly opened store file.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Stepping.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CanvasIdentifier.h"
#include "game/core/SaveDB.h"
#include "game/debug/Cheater.h"
#include "game/debug/CheaterController.h"
#include "game/player/PlayerCore.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/debug/CanvasSceneFixture.h"

using TAK::Main::DebugTools::CheaterController;
using TAK::Main::Save::SaveDB;

namespace {

TEST(CheatTimeScale, FloorsToATenthInSinglePrecisionWithinItsBounds) {
  struct Case {
    float in, out;
  } cases[] = {
      // A sum just under a tenth floors to the tenth below it.
      {1.3f + 0.3f, 1.5f}, {2.1f + 0.3f, 2.3f}, {1.0f + 0.3f, 1.3f}, {1.0f - 0.3f, 0.7f},
      {0.75f, 0.7f}, {3.0f, 3.0f}, {2.8f + 0.3f, 3.0f}, {0.2f, 0.2f}, {0.5f - 0.3f, 0.2f}, {-0.1f, 0.2f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Cheater::ClampTimeScale(c.in), c.out) << c.in;
}

// The hub with the game's real content, in a scene whose canvas is marked for the panel.
class CheatPanel : public game_testing::CanvasSceneFixture {
 protected:
  // The hub must be started before the controller is added, because GameCore() dereferences the
  // hub's instance. The panel is looked up after a frame has run. A failed assertion here makes
  // gtest skip the test body, so the tests can use panel_ without checking it.
  void SetUp() override {
    CanvasSceneFixture::SetUp();
    StartHub();
    controller_ = GameCore().gameObject().AddComponent<CheaterController>();
    controller_->CreatePanel();
    Frames(1);
    panel_ = engine::FindObjectOfType<Cheater>();
    ASSERT_NE(panel_, nullptr);
  }
  // Runs after failed tests as well, so a test may leave the time scale, saving or the boost in
  // any state without affecting the next one.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    SaveDB::SetSaveEnabled(true);
    Varko::Player::PlayerCore::multiplySpeed = false;
    CanvasSceneFixture::TearDown();
  }
  static TAK::Main::Core::GameCore& GameCore() { return *TAK::Main::Core::GameCore::Instance(); }
  // The assertions return from this helper only; the calling test carries on after a failed press.
  // The first one keeps an empty reference from being dereferenced.
  static void Press(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->Press()) << button->gameObject().Path() << " cannot be pressed";
  }
  // Flips the controls rather than opening them, so a second call hides them again.
  void Show() {
    Press(panel_->showButton);
    Frames(1);
  }
  // Finds the text beneath the button; it is also called before the controls have been shown.
  std::string SaveLabel() const {
    return panel_->settingSaveButton->gameObject().GetComponentInChildren<engine::Text>(true)->text();
  }

  CheaterController* controller_ = nullptr;
  Cheater* panel_ = nullptr;
};

TEST_F(CheatPanel, WakesWithItsControlsHiddenAndTheShowButtonFlipsThem) {
  EXPECT_FALSE(panel_->IsShow());
  EXPECT_FALSE(panel_->elements->ActiveSelf());
  EXPECT_TRUE(panel_->showButton->gameObject().ActiveInHierarchy());
  // The marker component sits on the panel's direct parent, which proves the panel was placed in
  // the marked canvas.
  EXPECT_NE(panel_->transform().Parent()->gameObject().GetComponent<TAK::Common::CanvasIdentifier>(), nullptr);
  Show();
  EXPECT_TRUE(panel_->IsShow());
  EXPECT_TRUE(panel_->elements->ActiveSelf());
  Show();
  EXPECT_FALSE(panel_->elements->ActiveSelf());
}

TEST_F(CheatPanel, SpeedButtonsStepTheTimeScaleToItsBounds) {
  Show();
  // Each press works on the already floored value, so the steps are uneven: 1.0 goes to 1.3, then
  // 1.3 + 0.3 falls just short of 1.6 and gives 1.5, then 1.8. The last press finds the scale at
  // 3.0 and leaves it there.
  const float up[] = {1.3f, 1.5f, 1.8f, 2.1f, 2.3f, 2.6f, 2.8f, 3.0f, 3.0f};
  for (float expected : up) {
    Press(panel_->speedUpButton);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), expected);
  }
  Press(panel_->speedNormalButton);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // Starts from the 1.0 just restored: 0.7, then a value just under 0.4 that floors to 0.3, then
  // zero, which is raised to the lower bound of 0.2.
  const float down[] = {0.7f, 0.3f, 0.2f, 0.2f};
  for (float expected : down) {
    Press(panel_->speedDownButton);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), expected);
  }
}

// Despite their names, these two buttons set and clear the player's speed flag.
TEST_F(CheatPanel, BoostButtonsSwitchTheJumpBoost) {
  Show();
  Press(panel_->addCoinsButton);
  EXPECT_TRUE(Varko::Player::PlayerCore::multiplySpeed);
  Press(panel_->spendCoinsButton);
  EXPECT_FALSE(Varko::Player::PlayerCore::multiplySpeed);
}

// The label names what the next press will do, not the current state: it reads "disabled" while
// saving is on.
TEST_F(CheatPanel, TheSaveToggleSwitchesSavingAndSaysWhatItWouldDo) {
  EXPECT_EQ(SaveLabel(), "Save\ndisabled");
  Show();
  Press(panel_->settingSaveButton);
  EXPECT_FALSE(SaveDB::SaveEnabled());
  EXPECT_EQ(SaveLabel(), "Save\nenabled");

  // With saving off the hub's save leaves the stored records as they were.
  platform::PreferenceStore::Shared().SetString("player", R"({"Level":4,"Currency":9,"Keys":0,"TutorialStart":true})");
  // The record has to reach the file, since the check below reads a newly opened store. Comparing
  // the whole string reveals a change to any field.
  platform::PreferenceStore::Shared().Flush();
  GameCore().Save(true, false);
  EXPECT_EQ(OpenStoreFile().GetString("player"), R"({"Level":4,"Currency":9,"Keys":0,"TutorialStart":true})");

  Press(panel_->settingSaveButton);
  EXPECT_TRUE(SaveDB::SaveEnabled());
  EXPECT_EQ(SaveLabel(), "Save\ndisabled");
}

TEST_F(CheatPanel, TheOnlineIndicatorFollowsReachability) {
  engine::NetworkReachability reachability = engine::NetworkReachability::NotReachable;
  // The source captures the local by reference, so assigning to reachability below is enough to
  // change what the next tick sees.
  engine::Application::SetReachabilitySource([&reachability] { return reachability; });
  GameCore().LoadComponents();  // starts the periodic tick that looks at the network
  Seconds(2.5f);
  EXPECT_EQ(panel_->onlineImageObject->Color(), engine::Color(1, 0, 0, 1));
  reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  Seconds(2.5f);
  EXPECT_EQ(panel_->onlineImageObject->Color(), engine::Color(0, 1, 0, 1));
  reachability = engine::NetworkReachability::NotReachable;
  Seconds(2.5f);
  EXPECT_EQ(panel_->onlineImageObject->Color(), engine::Color(1, 0, 0, 1));
  // Removed before the local it refers to goes out of scope.
  engine::Application::SetReachabilitySource(nullptr);
}

// The old panel goes away with its scene, and a scene without a canvas gets none. Coming back must
// give exactly one.
TEST_F(CheatPanel, EveryLoadedSceneWithACanvasGetsItsOwnPanel) {
  engine::SceneManager::RegisterScene("Plain", [] { engine::GameObject::Create("no canvas"); });
  Loader().LoadScene("Plain");
  CompleteTransition();
  EXPECT_EQ(engine::FindObjectOfType<Cheater>(), nullptr);
  Loader().LoadScene("Level 1");
  CompleteTransition();
  EXPECT_EQ(engine::FindObjectsOfType<Cheater>().size(), 1u);
}

TEST_F(CheatPanel, ResetDeletesTheSaveAndGoesBackToTheBootScene) {
  platform::PreferenceStore::Shared().SetString("player", R"({"Level":4,"Currency":9,"Keys":0,"TutorialStart":true})");
  platform::PreferenceStore::Shared().Flush();
  Show();
  Press(panel_->resetSaveButton);
  // Checked before the transition completes: the record is deleted by the press itself, not by the
  // later scene change.
  EXPECT_FALSE(OpenStoreFile().HasKey("player"));
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Loader");
}

TEST_F(CheatPanel, ResetIsRefusedWhileATransitionRuns) {
  platform::PreferenceStore::Shared().SetString("player", R"({"Level":4,"Currency":9,"Keys":0,"TutorialStart":true})");
  platform::PreferenceStore::Shared().Flush();
  engine::SceneManager::RegisterScene("Plain", [] { engine::GameObject::Create("no canvas"); });
  Loader().LoadScene("Plain");
  // One frame gets the transition under way while the old scene's panel can still be pressed.
  Frames(1);
  Show();
  Press(panel_->resetSaveButton);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "restart refused"));
  EXPECT_TRUE(OpenStoreFile().HasKey("player"));
  // The refused reset leaves the first transition intact, so it still ends in the scene it was
  // started for.
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Plain");
}

}  // namespace
