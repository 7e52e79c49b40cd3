/*
 * Ends a level while a tutorial tip is showing and checks that the tip vanishes, that no new one
 * appears under the result window, and that saved progress changes only as the ending itself
 * demands. Each test opens a level from a stored record, brings a tip up, ends the level through
 * the player core and passes to the shared check, then compares the progress and the store file
 * with what was expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"
#include "tests/game/player/ClimberLevelFixture.h"

namespace {

// A tip still up when the level ends goes with the ending and stays gone under the result
// window; what the tutorial has recorded stays as it was.
class TipAtTheEnd : public player_testing::ClimberLevelFixture {
 protected:
  void SetUp() override {
    ClimberLevelFixture::SetUp();
    grabPoints = {{0.0f, 26.0f, 8.0f}};
  }

  // The box drawn: shrunk to nothing once hidden.
  float TipScale() const { return panel->tutorial->transform().LocalScale().x; }

  // Expects the level to have just ended. The ASSERT inside leaves only this helper, so the
  // caller's remaining checks still run after a failure.
  void StaysHiddenUnderTheResult(bool won) {
    EXPECT_EQ(Tip(), "") << "gone with the ending";
    panel->SetTutorial("HOLD TO CLIMB");
    EXPECT_EQ(Tip(), "") << "no tip shows again in an ended level";
    Seconds(4.0f);
    const engine::GameObject& window = won ? panel->win->gameObject() : panel->lose->gameObject();
    ASSERT_TRUE(window.ActiveInHierarchy());
    EXPECT_EQ(Tip(), "");
    EXPECT_FLOAT_EQ(TipScale(), 0.0f);
  }
};

TEST_F(TipAtTheEnd, AnUnansweredReleaseTipGoesAtADeathAndTheTutorialStaysToDo) {
  Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  Press();
  Release();
  Seconds(0.5f);
  ASSERT_EQ(Tip(), "HOLD TO SWING");
  Press();  // and held through the death
  Seconds(0.5f);
  ASSERT_EQ(Tip(), "RELEASE TO JUMP");
  // The tip has to be seen at nearly full size first, or the scale of 0 checked later would also
  // fit a tip that never opened.
  RealSeconds(0.3f);
  ASSERT_GT(TipScale(), 0.9f) << "up on the screen";

  core->Death();
  StaysHiddenUnderTheResult(/*won=*/false);
  // Letting go would answer the tip, but coming after the death it must not count as done.
  Release();
  EXPECT_FALSE(Progress().TutorialStart()) << "the tip was never answered";
  EXPECT_EQ(OpenStoreFile().GetString("player"), Record(0, 0, 0, false));
}

struct ClimbEnding {
  const char* name;
  bool tutorialDone;
  void (*end)(Varko::Player::PlayerCore&);
  bool won;
};

class TipAtTheEndOfTheClimb : public TipAtTheEnd, public ::testing::WithParamInterface<ClimbEnding> {};

// The climb tip shows whether or not the tutorial is done, so both values of the flag are carried
// through an ending. A win raises the first number of the record from 1 to 2; a death leaves it at
// 1.
TEST_P(TipAtTheEndOfTheClimb, GoesAndTheTutorialStaysAsItWas) {
  const ClimbEnding c = GetParam();
  Open(Record(1, 0, 0, c.tutorialDone), "Level 2");
  Frames(1);
  core->StartClimbing();
  Frames(1);
  ASSERT_EQ(Tip(), "HOLD TO CLIMB");
  c.end(*core);
  StaysHiddenUnderTheResult(c.won);
  EXPECT_EQ(Progress().TutorialStart(), c.tutorialDone);
  EXPECT_EQ(OpenStoreFile().GetString("player"), Record(c.won ? 2 : 1, 0, 0, c.tutorialDone));
}

INSTANTIATE_TEST_SUITE_P(Endings, TipAtTheEndOfTheClimb,
                         ::testing::Values(
                             ClimbEnding{"Roof", true, [](Varko::Player::PlayerCore& p) { p.Victory(); }, true},
                             ClimbEnding{"Hang", false, [](Varko::Player::PlayerCore& p) { p.FinisherHang(); }, true},
                             ClimbEnding{"Death", false, [](Varko::Player::PlayerCore& p) { p.Death(); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
