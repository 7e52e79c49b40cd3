#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/FindObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestInput.h"
#include "engine/window/Window.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "platform/prefs/PreferenceStore.h"

// The real "Level 1" drawn at the game's 540x960 under a virtual display (run it with
// xvfb-run -a): the climber mid-swing on its first grab point with the HUD and the tutorial's
// tip, beside an empty clear-and-swap frame measured in the same run. The world is held still at
// that moment so that every measured frame draws the same picture; everything else of the frame
// (behaviours, animators, UI layout, drawing, the GUI pass) runs as in the game.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Varko::Player::PlayerHook;

constexpr float kFrame = 1.0f / 60.0f;
// Swinging this long after the hook holds, past the moment the release tip has popped in.
constexpr float kIntoTheSwing = 0.7f;
// Longest the way to the swing may take before the benchmark gives up.
constexpr float kPatience = 20.0f;

engine::Window* OpenWindow(benchmark::State& state) {
  static std::unique_ptr<engine::Window> window = [] {
    std::string error;
    engine::Window::Options options;
    options.vsync = false;
    return engine::Window::Open(options, error);
  }();
  if (!window) state.SkipWithError("no display: run under xvfb-run -a");
  return window.get();
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double EmptyFrameMs(engine::Window& window, int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    window.Clear(0.3f, 0.5f, 0.9f);
    window.Present();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// The game started in "Level 1" with a fresh data folder (so with the first run's tutorial),
// played to the middle of the first swing, then held there.
class LevelMidSwing {
 public:
  LevelMidSwing() : data_(fs::temp_directory_path() / ("skyswing-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(data_);
    fs::create_directories(data_);
  }
  ~LevelMidSwing() {
    engine::Runtime::SetInputSource(nullptr);
    session_.Finish(app::Session::Exit::Time);
    platform::PreferenceStore::CloseShared();
    fs::remove_all(data_);
  }

  // Empty when the swing was reached, else what went wrong.
  std::string Reach() {
    app::Options options;
    options.dataDir = data_.string();
    options.seed = 1;
    options.scene = "Level 1";
    if (auto failure = session_.Start(options)) return *failure;
    engine::Runtime::SetInputSource(&input_);
    auto* core = WaitFor([] { return engine::FindObjectOfType<Varko::Player::PlayerCore>() != nullptr; })
                     ? engine::FindObjectOfType<Varko::Player::PlayerCore>()
                     : nullptr;
    if (!core || !core->hook) return "no climber in the level";
    PlayerHook& hook = *core->hook;
    Frames(1.0f);
    // The first tap drops the climber; the swing tip then freezes the world until the press.
    input_.Press({270.0f, 480.0f});
    Frames(kFrame);
    input_.Release();
    if (!WaitFor([] { return engine::Time::TimeScale() < 1.0f; })) return "the swing tip never came";
    input_.Press({270.0f, 480.0f});
    if (!WaitFor([&hook] { return hook.ownState == PlayerHook::HookState::Held; })) return "the hook never held";
    Frames(kIntoTheSwing);
    if (hook.ownState != PlayerHook::HookState::Held) return "the swing ended early";
    engine::Time::SetTimeScale(0.0f);
    // Drawn only from here on: the way there need not be.
    engine::Runtime::GetSystem<engine::Renderer>();
    engine::Runtime::GetSystem<engine::GuiSystem>();
    return "";
  }

 private:
  template <class F>
  bool WaitFor(F done) {
    for (float t = 0.0f; t < kPatience; t += kFrame) {
      if (done()) return true;
      engine::Runtime::Frame(kFrame);
    }
    return done();
  }
  static void Frames(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine::Runtime::Frame(kFrame);
  }

  fs::path data_;
  app::Session session_;
  engine::testkit::TestInput input_;
};

void BM_EmptyClearAndSwap(benchmark::State& state) {
  engine::Window* window = OpenWindow(state);
  if (!window) return;
  for (auto _ : state) {
    window->Clear(0.3f, 0.5f, 0.9f);
    window->Present();
  }
}
BENCHMARK(BM_EmptyClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counters: the level frame and an empty frame in milliseconds and the one over the other, and
// the CPU time of a level frame over all the process's threads (the driver's workers included).
void BM_LevelOneMidSwingWithHud(benchmark::State& state) {
  engine::Window* window = OpenWindow(state);
  if (!window) return;
  LevelMidSwing level;
  if (const std::string failure = level.Reach(); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  engine::Runtime::Frame(kFrame);
  window->Present();
  const auto start = Clock::now();
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    engine::Runtime::Frame(kFrame);
    window->Present();
  }
  const int frames = static_cast<int>(state.iterations());
  const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
  const double cpuMs = (ProcessCpuMs() - cpuStart) / frames;
  const double emptyMs = EmptyFrameMs(*window, std::max(frames, 200));
  state.counters["cpuMs"] = cpuMs;
  state.counters["frameMs"] = frameMs;
  state.counters["emptyMs"] = emptyMs;
  state.counters["ratio"] = frameMs / emptyMs;
  state.counters["drawCalls"] = engine::Runtime::GetSystem<engine::Renderer>().DrawCalls();
}
BENCHMARK(BM_LevelOneMidSwingWithHud)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
