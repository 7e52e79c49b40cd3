/*
 * Drives the game binary through its command line and checks the exit status, the printed output
 * and the files it writes. In these tests a finished run ends with 0, a refused option, script or
 * data folder with 2, and a run that fails at its work, such as writing the report, with 1. The
 * fixture gives each test its own temporary folder, where scripts are written before the launch
 * and the report and log are read after it. Most runs are headless; the last test needs a virtual
 * display.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace fs = std::filesystem;
using testing_support::RunSkyswing;

namespace {

class Runner : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  // Bound to temp's path, so temp has to be declared first.
  const fs::path& dir = temp.Path();
  std::string Common() const { return "--headless --data-dir " + (dir / "data").string(); }
  // Parsing throws when the report is missing or cut short, which fails the test that asked for
  // it.
  nlohmann::json Report() const {
    std::ifstream in(dir / "r.json");
    return nlohmann::json::parse(in);
  }
  // The stream closes at the end of the statement, so the script is complete on disk before the
  // game is launched.
  void Script(const std::string& text) { std::ofstream(dir / "s.txt") << text; }
};

TEST_F(Runner, RunsForTheGivenSecondsAndWritesTheReport) {
  const auto r = RunSkyswing(Common() + " --seconds 1 --report " + (dir / "r.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto report = Report();
  EXPECT_EQ(report["exit"], "time");
  // One second is exactly 60 frames: headless time advances by a fixed step, not by the wall
  // clock.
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
  // Second 1 is reached at frame 60, and one more frame is allowed for the quit to take effect.
  // Running on to the 30 seconds would give 1800.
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

TEST_F(Runner, AnInputScriptMustBeARegularFileOfSaneSize) {
  const fs::path folder = dir / "folder";
  fs::create_directories(folder);
  const fs::path fifo = dir / "fifo";
  // Opening a fifo for reading normally blocks until someone writes, so the kind of file has to be
  // found out without such an open, or this run would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir / "big.txt";
  // One byte more than the cap of 1048576.
  std::ofstream(big) << std::string(1024 * 1024 + 1, '#');
  const std::pair<fs::path, const char*> cases[] = {
      {folder, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {fifo, "is not a regular file"},  // without waiting for a writer
      {big, "is larger than 1048576 bytes"},
      {dir / "missing.txt", "cannot read"},
  };
  for (const auto& [path, message] : cases) {
    const auto r = RunSkyswing(Common() + " --seconds 1 --input-script " + path.string());
    EXPECT_EQ(r.status, 2) << path;
    // The message carries the path between the option and the reason, except for the missing file,
    // where "cannot read" follows the option directly.
    EXPECT_NE(r.output.find(std::string("--input-script: ") + (path == dir / "missing.txt" ? "" : path.string() + " ") + message),
              std::string::npos)
        << r.output;
  }
  // The cap itself is a script: a megabyte of comments and one quit.
  std::ofstream(big, std::ios::trunc) << std::string(1024 * 1024 - 7, '#') << "\n0 quit";
  EXPECT_EQ(fs::file_size(big), 1024u * 1024u);
  const auto r = RunSkyswing(Common() + " --seconds 5 --input-script " + big.string() + " --report " + (dir / "r.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Report()["exit"], "quit");
}

TEST_F(Runner, AReportThatCannotBePlacedLeavesNoTemporaryFileBehind) {
  const fs::path occupied = dir / "r.json";
  // A folder that is not empty cannot be replaced by a file, so the report fails at its final
  // place and not while it is being written.
  fs::create_directories(occupied / "inside");  // a folder where the report should go
  const auto r = RunSkyswing(Common() + " --seconds 0.1 --report " + occupied.string());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the report"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "r.json.tmp"));
}

// The path is far longer than anything worth printing. The output, the report's error and the log
// must each stay free of the full text, while the output still tells its length.
TEST_F(Runner, AHugeClickPathIsEchoedCutShort) {
  const std::string path(200000, 'p');
  Script("0 click " + path + "\n");
  const auto r = RunSkyswing(Common() + " --seconds 12 --input-script " + (dir / "s.txt").string() + " --report " +
                             (dir / "r.json").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_LT(r.output.size(), 20000u);
  EXPECT_NE(r.output.find("(200000 characters)"), std::string::npos) << r.output.substr(0, 2000);
  const std::string error = Report()["error"];
  EXPECT_LT(error.size(), 400u) << error;
  std::ifstream log(dir / "data" / "skyswing.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(logged.find(path), std::string::npos);
}

// Writing past the limit raises SIGXFSZ, which kills a process by default. Status 0 and a report
// show that the game went on with writes that merely fail, as on a full disk.
TEST_F(Runner, AFileSizeLimitIsAFullDiskNotAKillingSignal) {
  // 13 blocks of 512 bytes: the log and the store outgrow it within seconds of autoplay.
  const auto r = testing_support::Shell("ulimit -f 13; " + testing_support::Quoted(SKYSWING_BINARY) + " " + Common() +
                                        " --autoplay --seconds 12 --report " + (dir / "r.json").string());
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
  EXPECT_EQ(Report()["exit"], "time");
  // 13 * 512 is 6656 bytes, the most the log can have reached.
  EXPECT_LE(fs::file_size(dir / "data" / "skyswing.log"), 13u * 512u);
}

TEST_F(Runner, AnUnusableDataFolderExitsWithTwo) {
  // A folder cannot be made below a plain file, whatever rights the user has, so this fails even
  // when the tests run as root.
  std::ofstream(dir / "plain") << "a file, not a folder";
  const auto r = RunSkyswing("--headless --seconds 0.1 --data-dir " + (dir / "plain" / "data").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("the data folder " + (dir / "plain" / "data").string() + " cannot be made"), std::string::npos)
      << r.output;
}

TEST_F(Runner, LogFileOptionIsHonoured) {
  const auto r = RunSkyswing(Common() + " --seconds 0.1 --log-file " + (dir / "own.log").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir / "own.log"));
}

}  // namespace

namespace {

// A generated course is written as an ordinary course file, the same every time; a run started
// at that level plays it.
TEST_F(Runner, TheCourseOfAStoredLevelIsWrittenAndPlayedFromThere) {
  const auto a = RunSkyswing("--dump-course 13 " + (dir / "a.json").string());
  ASSERT_EQ(a.status, 0) << a.output;
  // With "-" the course goes to the output, which must hold nothing else: it is compared with the
  // file byte for byte.
  const auto again = RunSkyswing("--dump-course 13 -");
  ASSERT_EQ(again.status, 0) << again.output;
  std::ifstream in(dir / "a.json");
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, again.output);
  const auto other = RunSkyswing("--dump-course 14 -");
  EXPECT_NE(other.output, again.output);
  const auto course = nlohmann::json::parse(written);
  EXPECT_TRUE(course.contains("grabPoints"));
  EXPECT_TRUE(course.contains("finisher"));
  EXPECT_EQ(RunSkyswing("--dump-course 13 " + (dir / "no" / "such" / "c.json").string()).status, 1);

  // Level 13 belongs to "Level 2" in the cycle of six scenes, since 13 modulo 6 is 1.
  const auto run = RunSkyswing(Common() + " --level 13 --scene \"Level 2\" --seconds 1 --report " + (dir / "r.json").string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Report()["activeScene"], "Level 2");
  std::ifstream log(dir / "data" / "skyswing.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

}  // namespace

// A window run ends without taking the window and the driver down piece by piece: whatever it
// writes (report, trace, log) must be whole by then.
TEST_F(Runner, AWindowRunWritesItsReportTraceAndLogWholeBeforeItEnds) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  const auto r = testing_support::RunUnderXvfb(std::string(SKYSWING_BINARY) + " --data-dir " + (dir / "data").string() +
                                               " --scene \"Level 1\" --seconds 1 --report " + (dir / "r.json").string() +
                                               " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto report = Report();
  EXPECT_EQ(report["exit"], "time");
  std::ifstream trace(dir / "t.jsonl");
  int lines = 0;
  for (std::string line; std::getline(trace, line); ++lines) {
    // Parsing without exceptions marks a torn line as discarded, so the failure can show the line
    // itself.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << "line " << lines << ": " << line;
    EXPECT_EQ(parsed["frame"].get<int>(), lines + 1);
  }
  // A trace that lost its last lines would still parse line by line; only the count against the
  // report's frames reveals it.
  EXPECT_EQ(lines, report["frames"].get<int>());
  std::ifstream log(dir / "data" / "skyswing.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "the last line is written whole";
}
