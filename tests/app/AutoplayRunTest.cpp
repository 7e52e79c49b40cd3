#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "tests/app/GameRun.h"

namespace fs = std::filesystem;
using testing_support::Quoted;

namespace {

// The bot's runs of the whole game, in a data folder of the test's own.
class AutoplayRun : public app_testing::GameRun {
 protected:
  testing_support::RunResult Run(const std::string& args) const {
    return testing_support::RunSkyswing("--headless --autoplay " + Common() + " " + args);
  }
};

TEST_F(AutoplayRun, AgreesToTheConsentAndOpensTheFirstLevel) {
  const auto run = Run("--seed 3 --seconds 12");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Report()["exit"], "time");
  EXPECT_EQ(Store().GetString("gdpr"), R"({"Applied":true,"FirstLaunched":false})");
  const std::vector<std::string> progression = Progression();
  ASSERT_FALSE(progression.empty());
  EXPECT_EQ(progression.front(), "start level001");
  // Agreeing is the button; the links of the window were left alone.
  EXPECT_EQ(Log().find("OpenURL"), std::string::npos) << Log();
}

TEST_F(AutoplayRun, TheBotForgetsTheTrapsOfALevelOnceTheNextOneOpens) {
  // On "Level 1"'s finisher it watches the traps' arms; 30 s in, "Level 2" is open and nothing
  // of the last level's traps (whose objects are gone) is kept.
  for (const auto& [seconds, scene, remembers] : {std::tuple{"22", "Level 1", true}, std::tuple{"30", "Level 2", false}}) {
    SCOPED_TRACE(seconds);
    fs::remove_all(Data());  // each run from an empty data folder
    const auto run = Run(std::string("--scene \"Level 1\" --seed 1 --seconds ") + seconds);
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = Report();
    ASSERT_EQ(report["activeScene"], scene);
    ASSERT_EQ(report["autoplay"]["levels"].size(), 1u);
    EXPECT_EQ(report["autoplay"]["trapsInMind"].get<int>() > 0, remembers) << report["autoplay"].dump();
  }
}

TEST_F(AutoplayRun, FromAnEmptyDataFolderTheBotWinsAllSixLevels) {
  // Six levels take the bot a little over three minutes of game time from the boot.
  const auto run = Run("--seed 7 --seconds 260");
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json player = nlohmann::json::parse(Store().GetString("player"));
  EXPECT_GE(player["Level"].get<int>(), 6);
  EXPECT_GT(player["Currency"].get<int>(), 0);
  const std::vector<std::string> progression = Progression();
  for (const char* level : {"level001", "level002", "level003", "level004", "level005", "level006"}) {
    EXPECT_NE(std::find(progression.begin(), progression.end(), std::string("complete ") + level), progression.end())
        << level;
    EXPECT_EQ(std::find(progression.begin(), progression.end(), std::string("fail ") + level), progression.end())
        << level;
  }
  // The rate-us window came at the fourth level and was answered "later": no store page.
  EXPECT_EQ(Log().find("OpenURL"), std::string::npos);
  const nlohmann::json levels = Report()["autoplay"]["levels"];
  ASSERT_GE(levels.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(levels[i]["scene"], "Level " + std::to_string(i + 1));
    EXPECT_TRUE(levels[i]["won"].get<bool>()) << levels[i].dump();
  }
}

TEST_F(AutoplayRun, ALostLevelsWindowIsDismissedAndTheLevelStartsAgain) {
  // A course whose one grab point is out of every reach: the climber can only fall.
  nlohmann::ordered_json course = nlohmann::ordered_json::parse(
      std::ifstream(fs::path(SKYSWING_SOURCE_DIR) / "content" / "levels" / "level1.json"));
  course["grabPoints"] = nlohmann::ordered_json::parse(R"([{"at": [150, 60]}])");
  fs::create_directories(temp / "overlay" / "levels");
  std::ofstream(temp / "overlay" / "levels" / "level1.json") << course.dump(2);
  const auto run = Run("--seed 2 --seconds 25 --resources " + Quoted((temp / "overlay").string()));
  ASSERT_EQ(run.status, 0) << run.output;
  // The reloaded level asks for a rating first; "later" opens it.
  const std::vector<std::string> progression = Progression();
  ASSERT_GE(progression.size(), 3u);
  EXPECT_EQ(progression[0], "start level001");
  EXPECT_EQ(progression[1], "fail level001");
  EXPECT_EQ(progression[2], "start level001");
  EXPECT_EQ(Log().find("OpenURL"), std::string::npos);
  const nlohmann::json levels = Report()["autoplay"]["levels"];
  ASSERT_GE(levels.size(), 1u);
  EXPECT_FALSE(levels[0]["won"].get<bool>());
}

// The climber's path, hashed frame by frame, pins the simulation: a change to the physics, the
// climber, the course or the bot shows here. One that is meant needs the new hash written down.
TEST_F(AutoplayRun, TheSameSeedPlaysTheSameLevelTheSameWay) {
  // After the win the bot waits at the next level's start to buy a look with the reward.
  constexpr const char* kLevelOneTrajectory = "9d9298f5b1540968";
  std::vector<std::string> hashes;
  for (int i = 0; i < 2; ++i) {
    fs::remove_all(Data());
    const auto run = Run("--scene \"Level 1\" --seed 11 --seconds 24");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json autoplay = Report()["autoplay"];
    ASSERT_EQ(autoplay["levels"].size(), 1u);
    EXPECT_TRUE(autoplay["levels"][0]["won"].get<bool>());
    hashes.push_back(autoplay["trajectoryHash"]);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_EQ(hashes[0], kLevelOneTrajectory);
}

// Without --seed a headless run still repeats exactly, through scene changes and generated
// courses: the finisher's dangerous floors are drawn from the global generator.
TEST_F(AutoplayRun, AHeadlessRunWithoutASeedRepeatsThroughLevelChanges) {
  // Short generated courses with a low finisher whose upper floors still draw their danger: from
  // stored level 7 ("Level 2") the bot wins two of them and the third opens within 30 s.
  nlohmann::ordered_json generator = nlohmann::ordered_json::parse(
      std::ifstream(fs::path(SKYSWING_SOURCE_DIR) / "content" / "resources" / "CourseGenerator.json"));
  generator["safePoints"] = {{"first", 5}, {"cap", 5}};
  generator["finisher"]["floors"] = {{"first", 4}, {"cap", 4}};
  fs::create_directories(temp / "overlay");
  std::ofstream(temp / "overlay" / "CourseGenerator.json") << generator.dump(2);
  std::vector<std::string> hashes;
  for (int i = 0; i < 2; ++i) {
    fs::remove_all(Data());
    const auto run =
        Run("--scene \"Level 2\" --level 7 --seconds 30 --resources " + Quoted((temp / "overlay").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = Report();
    EXPECT_EQ(report["activeScene"], "Level 4");
    const nlohmann::json levels = report["autoplay"]["levels"];
    ASSERT_EQ(levels.size(), 2u) << levels.dump();
    for (const auto& level : levels) EXPECT_TRUE(level["won"].get<bool>()) << level.dump();
    hashes.push_back(report["autoplay"]["trajectoryHash"]);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
