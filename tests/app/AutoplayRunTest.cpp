#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

// The bot's runs of the whole game, in a data folder of the test's own.
class AutoplayRun : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  fs::path Data() const { return temp / "data"; }
  testing_support::RunResult Run(const std::string& args) const {
    return RunSkyswing("--headless --autoplay --data-dir " + Quoted(Data().string()) + " --report " +
                       Quoted((temp / "r.json").string()) + " " + args);
  }
  nlohmann::json Report() const { return nlohmann::json::parse(std::ifstream(temp / "r.json")); }
  std::string Log() const {
    std::stringstream text;
    text << std::ifstream(Data() / "skyswing.log").rdbuf();
    return text.str();
  }
  // "start level001", "complete level001", ... in the order booked.
  std::vector<std::string> Progression() const {
    std::vector<std::string> out;
    std::ifstream in(Data() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto e = nlohmann::json::parse(line);
      out.push_back(e.value("status", "") + " " + e.value("progression", ""));
    }
    return out;
  }
  platform::PreferenceStore Store() const { return platform::PreferenceStore(Data() / platform::PreferenceStore::kFileName); }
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

}  // namespace
