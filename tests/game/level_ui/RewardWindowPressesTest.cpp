#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/boot/WindowLoader.h"
#include "game/level_ui/LevelRewards.h"
#include "tests/game/player/ClimberLevelFixture.h"

using Varko::Player::HookState;

namespace {

// The wardrobe or the key chest opened over a level in play: while it is open no press on it
// (its clear backdrop, its panel, a button that takes no tap just then) reaches the climber, its
// buttons still work, and once it has closed the next press is the climber's again.
class ClimberUnderARewardWindow : public player_testing::ClimberLevelFixture {
 protected:
  void SetUp() override {
    ClimberLevelFixture::SetUp();
    grabPoints = {{0.0f, 26.0f, 8.0f}};
  }

  Varko::UI::LevelRewards& Rewards() { return *panel->rewards; }

  void ThePressIsTheClimbersAgain() {
    input.Press({270.0f, 900.0f});
    Frames(1);
    EXPECT_TRUE(body->UseGravity()) << "the window is gone: the press is the climber's";
    EXPECT_EQ(hook->ownState, HookState::Approaching);
  }

  void OpenLevelInPlay() {
    Open(Record(1, 500, 0, true), "Level 2");
    Frames(1);
    ASSERT_TRUE(core->ControlAllowed());
  }
};

TEST_F(ClimberUnderARewardWindow, TheWardrobeKeepsEveryPressAndItsButtonsStillWork) {
  OpenLevelInPlay();
  Rewards().OpenWardrobe();
  Seconds(0.6f);
  const Varko::UI::WardrobeWindow& wardrobe = *Rewards().wardrobeWindow;
  ASSERT_FALSE(wardrobe.actionButton->IsInteractable()) << "the worn look is chosen: nothing to buy or wear";
  // Above, beside and below the panel; on the panel beside its title; on the action button while
  // it takes no tap.
  PressesStayOffTheClimber({{270.0f, 930.0f}, {15.0f, 480.0f}, {270.0f, 30.0f}, {60.0f, 815.0f}, {270.0f, 250.0f}});

  ASSERT_TRUE(PressButton("wardrobeWindow/panel/look1"));
  EXPECT_EQ(wardrobe.Selected(), 1);
  EXPECT_TRUE(wardrobe.actionButton->IsInteractable());
  EXPECT_FALSE(body->UseGravity());
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/closeButton"));
  Seconds(1.0f);
  ASSERT_FALSE(wardrobe.gameObject().ActiveSelf());
  ThePressIsTheClimbersAgain();
}

TEST_F(ClimberUnderARewardWindow, TheChestKeepsEveryPressAndItsButtonsStillWork) {
  OpenLevelInPlay();
  bool closed = false;
  panel->windowLoader->Present(*Rewards().chestWindow, [&] { closed = true; });
  Seconds(0.6f);
  // Above, beside and below the panel, and on the panel beside its title.
  PressesStayOffTheClimber({{270.0f, 900.0f}, {15.0f, 480.0f}, {270.0f, 60.0f}, {60.0f, 640.0f}});

  ASSERT_TRUE(PressButton("chestWindow/panel/chest0"));
  const Varko::UI::ChestWindow& chest = *Rewards().chestWindow;
  EXPECT_TRUE(chest.Picked());
  // The middle chest, shut for good once another is open.
  ASSERT_FALSE(chest.chests[1]->IsInteractable());
  PressesStayOffTheClimber({{270.0f, 480.0f}});
  ASSERT_TRUE(PressButton("chestWindow/panel/takeButton"));
  Seconds(1.0f);
  ASSERT_TRUE(closed);
  ThePressIsTheClimbersAgain();
}

}  // namespace
