#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunSkyswing;

namespace {

// "Level 1" played from the boot with a script of presses and releases, headless, in a data
// folder where the consent was given and the tutorial done by an earlier run.
class LevelOneRun : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  fs::path Data() const { return temp / "data"; }

  void SetUp() override {
    fs::create_directories(Data());
    platform::PreferenceStore store = Store();
    store.SetString("gdpr", R"({"Applied":true,"FirstLaunched":false})");
    store.SetString("player", R"({"Level":0,"Currency":0,"Keys":0,"TutorialStart":true})");
    store.Flush();
  }
  testing_support::RunResult Play(const std::string& script, float seconds) const {
    const fs::path file = fs::path(SKYSWING_SOURCE_DIR) / "tests" / "app" / "data" / script;
    // The recordings were made with seed 1: the finisher's dangerous floors are drawn from it.
    return RunSkyswing("--headless --seed 1 --data-dir " + Quoted(Data().string()) + " --report " +
                       Quoted((temp / "r.json").string()) + " --input-script " + Quoted(file.string()) +
                       " --seconds " + std::to_string(seconds));
  }
  nlohmann::json Report() const { return nlohmann::json::parse(std::ifstream(temp / "r.json")); }
  // "start level001", "fail level001", ... in the order booked.
  std::vector<std::string> Progression() const {
    std::vector<std::string> out;
    std::ifstream in(Data() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto e = nlohmann::json::parse(line);
      out.push_back(e.value("status", "") + " " + e.value("progression", ""));
    }
    return out;
  }
  nlohmann::json Progress() const { return nlohmann::json::parse(Store().GetString("player")); }
  platform::PreferenceStore Store() const { return platform::PreferenceStore(Data() / platform::PreferenceStore::kFileName); }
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
