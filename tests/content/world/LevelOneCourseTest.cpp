/*
 * Plays parts of Level 1 after a real boot through the Loader scene, starting from a stored player
 * with 500 currency and one key. Each test moves the climber straight to a place on the course,
 * steps a few frames and then reads the climber, the HUD or the stored player. The fixture finds
 * the climber once, after the level has opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FindObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Stepping.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/level_ui/LevelPanel.h"
#include "game/player/IPlayer.h"
#include "game/player/PlayerCore.h"
#include "game/world/Pickup.h"
#include "platform/events/AnalyticsClient.h"
#include "tests/game/support/GameFixture.h"

using Varko::Environment::Pickup;

namespace {

// "Level 1" opened from the boot, consent given and tutorial done, with its climber hanging at
// the start until a test moves it onto something of the course.
class LevelOneCourse : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Consent and the stored player go in before the Loader scene is loaded, so that the boot
    // finds them.
    AgreedBefore();
    Stored("player", R"({"Level":0,"Currency":500,"Keys":1,"TutorialStart":true})");
    engine::SceneManager::LoadScene("Loader");
    // Steps at most 1200 frames and stops at the first analytics event. The assertion after it
    // turns a timeout into a failure, and a fatal failure in SetUp keeps the test body from
    // running.
    for (int i = 0; i < 20 * 60 && AnalyticsEvents().empty(); ++i) Frames(1);
    ASSERT_FALSE(AnalyticsEvents().empty());
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Level 1");
    core = engine::FindObjectOfType<Varko::Player::PlayerCore>();
    ASSERT_NE(core, nullptr);
  }
  void TearDown() override {
    platform::AnalyticsClient::Reset();
    GameFixture::TearDown();
  }
  // Gives null when the level has no pickup of the type, so callers check before they touch it.
  Pickup* First(Pickup::PickupType type) const {
    for (Pickup* p : engine::FindObjectsOfType<Pickup>()) {
      if (p->ownType == type) return p;
    }
    return nullptr;
  }
  // Puts the climber on the pickup without travelling there, then steps three frames for the
  // contact to take effect.
  void Touch(const Pickup& pickup) {
    core->transform().SetPosition(pickup.transform().Position());
    Frames(3);
  }
  static std::string CoinLabel() { return TextAt("hud/coinsChip/countCoins"); }

  Varko::Player::PlayerCore* core = nullptr;
};

TEST_F(LevelOneCourse, AKeyIsBookedAtOnce) {
  Pickup* key = First(Pickup::PickupType::Key);
  ASSERT_NE(key, nullptr) << "Level 1 has a key";
  Touch(*key);
  EXPECT_TRUE(key->IsCollected());
  EXPECT_EQ(TAK::Game::Player()->Keys(), 2);
}

TEST_F(LevelOneCourse, ACoinCountsOnTheHudButPaysNothingBeforeTheWin) {
  Pickup* coin = First(Pickup::PickupType::Coin);
  ASSERT_NE(coin, nullptr);
  Touch(*coin);
  EXPECT_EQ(core->PurseCoins(), 1);
  Seconds(3.0f);
  // The label shows the stored 500 plus the one coin in the purse, while the player's own currency
  // is still 500.
  EXPECT_EQ(CoinLabel(), "501");
  EXPECT_EQ(TAK::Game::Player()->Currency(), 500);
}

TEST_F(LevelOneCourse, TheStreetEndsTheRunEvenPastTheFinisher) {
  core->transform().SetPosition({0.0f, -1.0f, 185.0f});  // past the finisher
  Frames(3);
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_GT(core->Invulnerability(), 999.0f);
}

}  // namespace
