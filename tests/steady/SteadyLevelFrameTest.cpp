// A level played by the bot, headless, counted: once under way, the frame loop's thread allocates
// nothing in a frame, in every level, mid-play and with the result windows up.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"
#include "platform/prefs/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// Where an allocation is kept so the compiler cannot leave it out.
void* volatile sink = nullptr;

constexpr float kFrame = 1.0f / 60.0f;

enum class Phase { MidPlay, Won, Lost };

struct Case {
  int level;
  Phase phase;
};

class SteadyLevelFrame : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    work_ = fs::temp_directory_path() / ("skyswing-steady-level-" + std::to_string(::getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_ / "data");
  }
  void TearDown() override {
    engine::Runtime::SetInputSource(nullptr);
    if (session_) session_->Finish(app::Session::Exit::Time);
    session_.reset();
    platform::PreferenceStore::CloseShared();
    engine::Runtime::Reset();
    fs::remove_all(work_);
  }

  void Start(int level) {
    app::Options options;
    options.headless = true;
    options.dataDir = (work_ / "data").string();
    options.seed = 1;
    options.autoplay = true;
    options.scene = "Level " + std::to_string(level);
    session_ = std::make_unique<app::Session>();
    const auto failure = session_->Start(options);
    ASSERT_FALSE(failure) << *failure;
    engine::Runtime::SetInputSource(session_->GameInput());
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(kFrame);
  }
  // Plays until the level's result window shows, at most three minutes of play.
  static bool PlayUntilShown(Phase phase) {
    auto shown = [phase] {
      const engine::Behaviour* w = phase == Phase::Won
                                       ? static_cast<const engine::Behaviour*>(engine::FindObjectOfType<Varko::UI::LevelWin>())
                                       : engine::FindObjectOfType<Varko::UI::LevelLose>();
      return w && w->gameObject().ActiveInHierarchy();
    };
    for (int played = 0; played < 180 * 60 && !shown(); played += 30) Frames(30);
    return shown();
  }

  fs::path work_;
  std::unique_ptr<app::Session> session_;
};

TEST_P(SteadyLevelFrame, OnceUnderWayAFrameAllocatesNothing) {
  const Case c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.level));
  if (c.phase == Phase::Lost) engine::Runtime::SetInputSource(nullptr);  // nobody plays: the climber falls
  if (c.phase != Phase::MidPlay) {
    ASSERT_TRUE(PlayUntilShown(c.phase));
    engine::Runtime::SetInputSource(nullptr);  // nobody presses on
  }
  Frames(180);  // the first seconds: the room every list needs is made here

  // The counting itself, in this build (sanitizers replace allocation too): a zero below must mean
  // nothing was allocated, not that nothing was seen.
  steady::BeginCounting();
  sink = new int(1);
  ASSERT_EQ(steady::EndCounting(), 1) << "this build's allocations are not counted";
  delete static_cast<int*>(sink);

  constexpr int kFrames = 300;
  steady::BeginCounting(true);
  Frames(kFrames);
  const long allocations = steady::EndCounting();
  EXPECT_EQ(allocations, 0) << "in " << kFrames << " frames of Level " << c.level << ", from:\n" << steady::CountedSites();
}

const char* PhaseName(Phase p) { return p == Phase::MidPlay ? "MidPlay" : p == Phase::Won ? "Won" : "Lost"; }

INSTANTIATE_TEST_SUITE_P(Levels, SteadyLevelFrame,
                         ::testing::Values(Case{1, Phase::MidPlay}, Case{2, Phase::MidPlay}, Case{3, Phase::MidPlay},
                                           Case{4, Phase::MidPlay}, Case{5, Phase::MidPlay}, Case{6, Phase::MidPlay},
                                           Case{1, Phase::Won}, Case{2, Phase::Lost}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level" + std::to_string(info.param.level) + PhaseName(info.param.phase);
                         });

}  // namespace
