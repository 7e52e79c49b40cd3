/*
 * Runs whole programs as child processes and judges them by exit status, output and the files they
 * leave. One test reruns this binary's window suites on a virtual display; the others start the
 * game with a time limit, screenshots or an input script. The fixture's tests skip where Xvfb is
 * absent or a virtual display is already in use, while the last test needs no display and stands
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/Shell.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using testing_support::HaveXvfb;
using testing_support::Outcome;
using testing_support::Quoted;
using testing_support::Shell;
using testing_support::RunUnderXvfb;

// Width and height from a PNG's header.
bool PngSize(const std::string& path, int& width, int& height) {
  // The 24 bytes read are the 8-byte signature, the first chunk's length and type, then width at
  // 16 and height at 20. A short or foreign file returns false and leaves both outputs as they
  // were.
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return false;
  // PNG stores numbers with the highest byte first: 0, 0, 2, 28 is 2 * 256 + 28 = 540.
  auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  width = be(16);
  height = be(20);
  return true;
}

class XvfbRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps a process that already runs on the virtual display from starting another one inside
    // it.
    if (testing_support::UnderVirtualDisplay()) GTEST_SKIP() << "already under the virtual display";
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  }
};

// The tests that need a window run again in this binary under a virtual display, where they
// must pass rather than skip.
TEST_F(XvfbRun, WindowTestsPassOnAVirtualDisplay) {
  // The suites are listed by name, without XvfbRun, so the rerun does not start itself again. A
  // new window suite has to be added here to be covered.
  const Outcome run = testing_support::RerunUnderXvfb("WindowPixels.*:WindowScene.*:WindowSkyFog.*:WindowOpening.*");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
  // Skipped tests leave the exit status at 0, so only the output shows that a window test did not
  // run.
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

TEST_F(XvfbRun, TheGameTakesAScreenshotOfItsWindow) {
  // The process id keeps test processes running at the same time out of each other's directories.
  const fs::path dir = fs::path(::testing::TempDir()) / ("skyswing-shot-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string png = (dir / "shot.png").string();
  const std::string report = (dir / "report.json").string();
  // The shot is due at 1 second and the run lasts 1.5, so the file is written before the time is
  // up. Paths are quoted because the command goes through a shell.
  const Outcome run = RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --data-dir " + Quoted(dir.string()) +
                                " --seconds 1.5 --screenshot 1 " + Quoted(png) + " --report " + Quoted(report));
  ASSERT_EQ(run.status, 0) << run.output;
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(png, w, h)) << run.output;
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The report gives the reason for the end: here the time limit, in the input script's test a
  // quit.
  EXPECT_NE(text.find("\"exit\": \"time\""), std::string::npos) << text;
  fs::remove_all(dir);
}

TEST_F(XvfbRun, SeveralScreenshotsInOneRunMakeAFilmstrip) {
  testing_support::TempDir dir;
  // Given out of order; each is taken when its second comes.
  const std::string late = (dir / "late.png").string(), early = (dir / "early.png").string();
  const Outcome run = RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --data-dir " + Quoted(dir.Path().string()) +
                                   " --seconds 1.2 --screenshot 1 " + Quoted(late) + " --screenshot 0.3 " + Quoted(early));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const std::string& png : {early, late}) {
    int w = 0, h = 0;
    EXPECT_TRUE(PngSize(png, w, h)) << png << "\n" << run.output;
    EXPECT_EQ(w, 540);
  }
  // One shot past the end of the run still fails it, and names its file.
  const std::string never = (dir / "never.png").string();
  // The shot at 0.2 falls inside the half-second run and the one at 3 does not; a single missed
  // shot is enough for status 1.
  const Outcome short_run = RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --data-dir " + Quoted(dir.Path().string()) +
                                         " --seconds 0.5 --screenshot 0.2 " + Quoted(early) + " --screenshot 3 " + Quoted(never));
  EXPECT_EQ(short_run.status, 1) << short_run.output;
  EXPECT_NE(short_run.output.find("never.png"), std::string::npos) << short_run.output;
  EXPECT_FALSE(fs::exists(never));
}

TEST_F(XvfbRun, AScreenshotAskedForAfterTheRunEndsFailsTheRun) {
  testing_support::TempDir dir;
  const std::string png = (dir / "late.png").string();
  const Outcome run = RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --data-dir " + Quoted(dir.Path().string()) +
                                      " --seconds 0.5 --screenshot 2 " + Quoted(png));
  EXPECT_EQ(run.status, 1) << run.output;
  // The message has to name the second that was asked for, so the user can see which shot was
  // never reached.
  EXPECT_NE(run.output.find("before second 2"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(XvfbRun, InputScriptsDriveTheWindowedGameToo) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("skyswing-script-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string script = (dir / "quit.txt").string();
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(script) << "0.5 tap 270 480\n0.75 quit\n";
  const std::string report = (dir / "report.json").string();
  // The 20 seconds are only an upper bound: the script quits at 0.75, and a script that was
  // ignored would end with the time limit's reason instead.
  const Outcome run = RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --data-dir " + Quoted(dir.string()) + " --seconds 20" +
                                      " --input-script " + Quoted(script) + " --report " + Quoted(report));
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"exit\": \"quit\""), std::string::npos) << text;
  fs::remove_all(dir);
}

TEST(WindowWithoutDisplay, SaysSoAndExitsWithStatusOne) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("skyswing-nodisplay-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Clearing these variables hides any display the tests themselves run on, and any video driver
  // chosen for SDL. Leak detection is off so that a leak report at exit cannot replace the status
  // checked below.
  const Outcome run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
                        Quoted(SKYSWING_BINARY) + " --data-dir " + Quoted(dir.string()) + " --seconds 1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("display"), std::string::npos) << run.output;
  // The error must also point to the option for running without a window.
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  fs::remove_all(dir);
}

}  // namespace
