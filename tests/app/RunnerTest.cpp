#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::RunSkyswing;

namespace {

class Runner : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  const fs::path& dir = temp.Path();
  std::string Common() const { return "--headless --data-dir " + (dir / "data").string(); }
  nlohmann::json Report() const {
    std::ifstream in(dir / "r.json");
    return nlohmann::json::parse(in);
  }
  void Script(const std::string& text) { std::ofstream(dir / "s.txt") << text; }
};

TEST_F(Runner, RunsForTheGivenSecondsAndWritesTheReport) {
  const auto r = RunSkyswing(Common() + " --seconds 1 --report " + (dir / "r.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto report = Report();
  EXPECT_EQ(report["exit"], "time");
  EXPECT_EQ(report["frames"], 60);
  EXPECT_DOUBLE_EQ(report["unscaledTime"].get<double>(), 1.0);
  EXPECT_EQ(report["timeScale"], 1.0);
  EXPECT_TRUE(report.contains("activeScene"));
  EXPECT_TRUE(fs::exists(dir / "data" / "skyswing.log"));
}

TEST_F(Runner, QuitInTheScriptEndsWithStatusZero) {
  Script("0.5 tap\n1 quit\n");
  const auto r = RunSkyswing(Common() + " --seconds 30 --input-script " + (dir / "s.txt").string() + " --report " +
                             (dir / "r.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Report()["exit"], "quit");
  EXPECT_LE(Report()["frames"].get<int>(), 61);
}

TEST_F(Runner, BadScriptLineAndUnknownOptionExitWithTwo) {
  Script("0 press\n1 dance\n");
  auto r = RunSkyswing(Common() + " --input-script " + (dir / "s.txt").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("line 2: unknown action 'dance'"), std::string::npos) << r.output;
  r = RunSkyswing("--headless --wobble");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown option '--wobble'"), std::string::npos) << r.output;
  r = RunSkyswing(Common() + " --input-script " + (dir / "missing.txt").string());
  EXPECT_EQ(r.status, 2);
}

TEST_F(Runner, VersionAndHelp) {
  auto r = RunSkyswing("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "Skyswing 1.0.0\n");
  r = RunSkyswing("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("--input-script FILE"), std::string::npos);
}

TEST_F(Runner, AReportThatCannotBeWrittenFailsTheRun) {
  const auto r = RunSkyswing(Common() + " --seconds 0.1 --report " + (dir / "no-such-dir" / "r.json").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("cannot write the report"), std::string::npos) << r.output;
}

TEST_F(Runner, LogFileOptionIsHonoured) {
  const auto r = RunSkyswing(Common() + " --seconds 0.1 --log-file " + (dir / "own.log").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir / "own.log"));
}

}  // namespace
