#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "tests/app/GameRun.h"

namespace fs = std::filesystem;
using testing_support::Quoted;

namespace {

// "Level 1" played from the boot with a script of presses and releases, headless, in a data
// folder where the consent was given and the tutorial done by an earlier run.
class LevelOneRun : public app_testing::GameRun {
 protected:
  void SetUp() override {
    AgreedBefore();
    Stored("player", R"({"Level":0,"Currency":0,"Keys":0,"TutorialStart":true})");
  }
  testing_support::RunResult Play(const std::string& script, float seconds) const {
    const fs::path file = fs::path(SKYSWING_SOURCE_DIR) / "tests" / "app" / "data" / script;
    // The recordings were made with seed 1: the finisher's dangerous floors are drawn from it.
    return testing_support::RunSkyswing("--headless --seed 1 " + Common() + " --input-script " + Quoted(file.string()) +
                                        " --seconds " + std::to_string(seconds));
  }
  nlohmann::json Progress() const { return nlohmann::json::parse(Store().GetString("player")); }
};

TEST_F(LevelOneRun, FallingIntoTheStreetBooksALossAndLevelOneStartsAgain) {
  const auto run = Play("level1-lost.script", 20.0f);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Report()["exit"], "time");
  EXPECT_EQ(Report()["activeScene"], "Level 1");
  EXPECT_EQ(Progression(), (std::vector<std::string>{"start level001", "fail level001", "start level001"}));
  const nlohmann::json progress = Progress();
  EXPECT_EQ(progress["Level"], 0);
  EXPECT_EQ(progress["Currency"], 0);
}

TEST_F(LevelOneRun, ClimbingTheFinisherWinsTheLevelOnceAndPaysItsCoins) {
  const auto run = Play("level1-won.script", 46.0f);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Report()["activeScene"], "Level 2");
  EXPECT_EQ(Progression(), (std::vector<std::string>{"start level001", "complete level001", "start level002"}));
  // Booked once: a second booking would have added another level (and paid the coins again).
  const nlohmann::json progress = Progress();
  EXPECT_EQ(progress["Level"], 1);
  EXPECT_GT(progress["Currency"], 0) << "the coins picked on the way, times the floor reached";
  EXPECT_EQ(progress["TutorialStart"], true);
}

}  // namespace
