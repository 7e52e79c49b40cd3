/*
 * Runs the real start-up in simulated frames, from the boot scene to an open level, then checks
 * the scene, the reported events, the HUD and the back key. A test sets up any stored state before
 * it loads "Loader", because the boot reads it on the way. RunUntilALevelIsOpen then steps frames
 * until the first analytics event, which marks the level as open. Clicks and keys go through a
 * scripted input source that the fixture installs for the length of one test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/FindObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Stepping.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Text.h"
#include "game/boot/WindowLoader.h"
#include "game/level_ui/LevelPanel.h"
#include "platform/events/AnalyticsClient.h"
#include "tests/game/support/GameFixture.h"

using Varko::UI::Panels::LevelPanel;

namespace {

// The whole start-up from the boot scene into the game's own level scenes.
class LevelFromBoot : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Runtime::SetInputSource(&input);
  }
  void TearDown() override {
    // The runtime was given the address of a fixture member, so it is unhooked here before that
    // member is destroyed.
    engine::Runtime::SetInputSource(nullptr);
    platform::AnalyticsClient::Reset();
    GameFixture::TearDown();
  }
  // Frames until a level panel has opened its level (at most `seconds`).
  LevelPanel* RunUntilALevelIsOpen(float seconds) {
    // Seconds become frames at 60 per second, so 20 seconds allow 1200 steps before the wait gives
    // up and returns null.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Frames(1);
      if (!AnalyticsEvents().empty()) return engine::FindObjectOfType<LevelPanel>();
    }
    return nullptr;
  }
  engine::testkit::TestInput input;
};

TEST_F(LevelFromBoot, AFirstRunWithConsentGivenOpensLevelOne) {
  engine::SceneManager::LoadScene("Loader");
  Seconds(3.0f);
  // Without a stored consent the boot stops at this window, so the level can only open after the
  // click.
  input.Click("gdprWindow/submitButton");
  LevelPanel* panel = RunUntilALevelIsOpen(20.0f);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Level 1");
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"start:level001"});
  EXPECT_EQ(TextAt("hud/countProgress/badge/trackNum"), "1");
  EXPECT_EQ(TextAt("hud/coinsChip/countCoins"), "0");
  EXPECT_TRUE(panel->InnateTutorialRequired());
}

TEST_F(LevelFromBoot, StoredProgressOpensItsLevelWithTheCoinsAndKeysOnTheHud) {
  AgreedBefore();
  // "Level" counts finished levels: a stored 4 means the fifth is played, hence scene "Level 5",
  // event level005 and the number 5 on the badge. Two keys light the first two of three slots.
  Stored("player", R"({"Level":4,"Currency":1250,"Keys":2,"TutorialStart":true})");
  engine::SceneManager::LoadScene("Loader");
  LevelPanel* panel = RunUntilALevelIsOpen(20.0f);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Level 5");
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"start:level005"});
  EXPECT_EQ(TextAt("hud/countProgress/badge/trackNum"), "5");
  EXPECT_EQ(TextAt("hud/coinsChip/countCoins"), "1250");
  std::vector<bool> lit;
  for (const auto& slot : panel->countKeys->slots) lit.push_back(slot->ownAnim->GetBool("Lit"));
  EXPECT_EQ(lit, (std::vector<bool>{true, true, false}));
  // Wired to the scene's own window presenter, whose windows cover the HUD.
  ASSERT_TRUE(panel->windowLoader);
  EXPECT_EQ(panel->windowLoader->gameObject().Parent(), panel->gameObject().Parent());
  // Among siblings the later one is drawn on top, so the presenter needs the higher index.
  EXPECT_GT(panel->windowLoader->transform().GetSiblingIndex(),
            engine::testkit::FindByPath("Canvas/hud")->transform().GetSiblingIndex());
}

TEST_F(LevelFromBoot, TheBackKeyClosesAnOpenWardrobeAndQuitsOnlyOnceItIsClosed) {
  AgreedBefore();
  engine::SceneManager::LoadScene("Loader");
  ASSERT_NE(RunUntilALevelIsOpen(20.0f), nullptr);
  Seconds(1.0f);
  ASSERT_FALSE(engine::Application::IsQuitRequested());
  // The second round shows that closing by the back key leaves the window able to open, and to
  // take the key, again.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    input.Click("wardrobeButton");
    Seconds(1.0f);
    const engine::GameObject* wardrobe = engine::testkit::FindByPath("wardrobeWindow");
    ASSERT_NE(wardrobe, nullptr);
    ASSERT_TRUE(wardrobe->ActiveSelf());
    input.Key(engine::KeyCode::Escape);
    Seconds(1.0f);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_FALSE(wardrobe->ActiveSelf());
  }
  // Closed by its button, it gives the back key back as well.
  input.Click("wardrobeButton");
  Seconds(1.0f);
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/closeButton"));
  Seconds(1.0f);
  EXPECT_FALSE(engine::testkit::FindByPath("wardrobeWindow")->ActiveSelf());
  // With no window open the same key now asks to quit, and one frame is enough for that.
  input.Key(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
