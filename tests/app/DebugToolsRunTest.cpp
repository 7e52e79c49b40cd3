#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunSkyswing;

namespace {

// Whole runs with the testers' tools on, driven by scripts that press the cheat panel's buttons.
class DebugToolsRun : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  fs::path Data() const { return temp / "data"; }
  std::string Args(const std::string& script) const {
    std::ofstream(temp / "s.txt") << script;
    return "--headless --debug-tools --data-dir " + Quoted(Data().string()) + " --report " +
           Quoted((temp / "r.json").string()) + " --input-script " + Quoted((temp / "s.txt").string());
  }
  nlohmann::json Report() const { return nlohmann::json::parse(std::ifstream(temp / "r.json")); }
  std::string Log() const {
    std::stringstream text;
    text << std::ifstream(Data() / "skyswing.log").rdbuf();
    return text.str();
  }
  platform::PreferenceStore Store() const { return platform::PreferenceStore(Data() / platform::PreferenceStore::kFileName); }
  void Stored(const std::string& key, const std::string& json) const {
    fs::create_directories(Data());
    platform::PreferenceStore store = Store();
    store.SetString(key, json);
    store.Flush();
  }
};

TEST_F(DebugToolsRun, FourSpeedUpsLandOnTheFlooredTimeScale) {
  Stored("gdpr", R"({"Applied":true,"FirstLaunched":false})");
  const auto run = RunSkyswing("--seconds 8 " + Args("4 click Cheater/showButton\n"
                                                     "4.2 click Cheater/elements/speedUpButton\n"
                                                     "4.3 click Cheater/elements/speedUpButton\n"
                                                     "4.4 click Cheater/elements/speedUpButton\n"
                                                     "4.5 click Cheater/elements/speedUpButton\n"));
  ASSERT_EQ(run.status, 0) << run.output;
  // 1.3, then 1.6 floored to 1.5, 1.8, and 2.1 just under 2.1 in single precision.
  EXPECT_FLOAT_EQ(Report().value("timeScale", 0.0f), 2.1f);
  EXPECT_EQ(Report().value("activeScene", ""), "Level 1");
}

TEST_F(DebugToolsRun, ResetEmptiesTheProgressAndStartsAgainFromTheLogo) {
  Stored("gdpr", R"({"Applied":true,"FirstLaunched":false})");
  Stored("player", R"({"Level":3,"Currency":120,"Keys":1,"TutorialStart":true})");
  const auto run = RunSkyswing("--seconds 7 " + Args("4 click Cheater/showButton\n"
                                                     "4.2 click Cheater/elements/resetSaveButton\n"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(Store().HasKey("player"));
  EXPECT_FALSE(Store().HasKey("gdpr"));
  // Back at the boot scene, consent is asked again.
  EXPECT_EQ(Report().value("activeScene", ""), "Loader");
}

}  // namespace
