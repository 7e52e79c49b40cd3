// One level played by the bot, its frames timed once it is under way. Prints `frame_ms` (wall
// time a frame, the swap included in a window), `allocs` (operator new calls a frame, every
// thread's) and `allocs_main` (the frame loop's thread alone: not the sound library's worker).
//   play_frame --level N [--headless] [--no-draw] [--stretch K] [--warmup S] [--seconds S] [--alloc-sites]
//              [--result win|lose] [--screenshot FILE]
// --alloc-sites also prints where the timed frames' allocations come from, the most frequent first.
// --no-draw leaves every draw call out and keeps the rest of the frame; --stretch K plays a
// course K times as long, the level's course repeated along z with its finisher at the far end
// (the bot only ever sees the first stretch, so the play measured is the same).
// --screenshot writes the last timed frame as a PNG: the frames step a fixed time, so the same
// build draws the same picture every run, and two builds' pictures can be compared pixel by pixel.
// --result times the frames of the level's win window (the bot plays until it shows) or lose window
// (nobody plays, so the climber falls), nobody pressing on, after the warm-up.

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/Runtime.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/core/FindObject.h"
#include "engine/window/Window.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<long> mainAllocations{0};
thread_local bool onMain = false;

// Call stacks of allocations while tracing, in a fixed table so recording allocates nothing.
constexpr int kStackDepth = 10;
constexpr size_t kSites = 4096;
struct Site {
  void* stack[kStackDepth];
  int depth = 0;
  long count = 0;
};
Site sites[kSites];
bool tracing = false;
thread_local bool inTrace = false;

// Kept out of line: the two frames skipped are this one and operator new.
__attribute__((noinline)) void Record() {
  inTrace = true;
  void* stack[kStackDepth + 2];
  const int depth = backtrace(stack, kStackDepth + 2) - 2;
  size_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<size_t>(stack[i + 2])) * 1099511628211ull;
  for (size_t probe = 0; probe < kSites; ++probe) {
    Site& s = sites[(h + probe) % kSites];
    if (s.count == 0) {
      s.depth = depth;
      for (int i = 0; i < depth; ++i) s.stack[i] = stack[i + 2];
    } else if (s.depth != depth || !std::equal(s.stack, s.stack + depth, stack + 2)) {
      continue;
    }
    ++s.count;
    break;
  }
  inTrace = false;
}

void PrintSites(long frames) {
  std::vector<Site*> order;
  for (Site& s : sites) {
    if (s.count) order.push_back(&s);
  }
  std::sort(order.begin(), order.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  for (size_t i = 0; i < order.size() && i < 25; ++i) {
    std::fprintf(stderr, "--- %.2f a frame\n", static_cast<double>(order[i]->count) / static_cast<double>(frames));
    backtrace_symbols_fd(order[i]->stack, order[i]->depth, 2);
  }
}

}  // namespace

// Counted at the one door every C++ allocation goes through; freed as malloc's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (onMain) mainAllocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing && !inTrace) Record();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

void ShiftPoint(json& p, double dz) { p[0] = p[0].get<double>() + dz; }

// The course repeated `times` times along z, each copy after the one before, the finisher and its
// auto-jump zone moved to the end of the last.
json Stretch(const json& course, int times) {
  json out = course;
  const double length = course["finisher"]["at"][0].get<double>() - course["start"][0].get<double>();
  for (int k = 1; k < times; ++k) {
    const double dz = k * length;
    for (json g : course["grabPoints"]) {
      ShiftPoint(g["at"], dz);
      out["grabPoints"].push_back(g);
    }
    for (json p : course["pickups"]) {
      if (p.contains("at")) ShiftPoint(p["at"], dz);
      if (p.contains("arc")) ShiftPoint(p["arc"]["around"], dz);
      if (p.contains("row")) {
        ShiftPoint(p["row"]["from"], dz);
        ShiftPoint(p["row"]["to"], dz);
      }
      out["pickups"].push_back(p);
    }
    if (course.contains("obstacles")) {
      for (json o : course["obstacles"]) {
        ShiftPoint(o["at"], dz);
        out["obstacles"].push_back(o);
      }
    }
    if (course.contains("deathZones")) {
      for (json d : course["deathZones"]) {
        ShiftPoint(d["from"], dz);
        ShiftPoint(d["to"], dz);
        out["deathZones"].push_back(d);
      }
    }
    if (course.contains("scenery")) {
      for (json s : course["scenery"]) {
        s["z"] = s["z"].get<double>() + dz;
        out["scenery"].push_back(s);
      }
    }
  }
  const double end = (times - 1) * length;
  if (out.contains("skyline")) out["skyline"]["to"] = out["skyline"]["to"].get<double>() + end;
  ShiftPoint(out["finisher"]["at"], end);
  ShiftPoint(out["autoJump"]["from"], end);
  ShiftPoint(out["autoJump"]["to"], end);
  return out;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "play_frame: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  onMain = true;
  int level = 1, stretch = 1;
  bool headless = false, noDraw = false, allocSites = false;
  double warmup = 3.0, seconds = 8.0;
  std::string result, screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--level" && more) level = std::atoi(argv[++i]);
    else if (a == "--stretch" && more) stretch = std::atoi(argv[++i]);
    else if (a == "--warmup" && more) warmup = std::atof(argv[++i]);
    else if (a == "--seconds" && more) seconds = std::atof(argv[++i]);
    else if (a == "--headless") headless = true;
    else if (a == "--no-draw") noDraw = true;
    else if (a == "--alloc-sites") allocSites = true;
    else if (a == "--result" && more) result = argv[++i];
    else if (a == "--screenshot" && more) screenshot = argv[++i];
    else return Fail("unknown argument " + a);
  }
  if (level < 1 || level > 6 || stretch < 1) return Fail("--level 1-6, --stretch 1 or more");
  if (!result.empty() && result != "win" && result != "lose") return Fail("--result win or lose");
  if (!screenshot.empty() && headless) return Fail("--screenshot needs the window");

  const fs::path work = fs::temp_directory_path() / ("skyswing-play-frame-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "data");
  app::Options options;
  options.headless = headless;
  options.dataDir = (work / "data").string();
  options.seed = 1;
  options.autoplay = true;
  options.scene = "Level " + std::to_string(level);
  if (stretch > 1) {
    const std::string name = "level" + std::to_string(level) + ".json";
    std::ifstream in(fs::path(SKYSWING_SOURCE_DIR) / "content" / "levels" / name);
    if (!in) return Fail("cannot read the course " + name);
    fs::create_directories(work / "overlay" / "levels");
    std::ofstream(work / "overlay" / "levels" / name) << Stretch(json::parse(in), stretch).dump();
    options.resourcesDir = (work / "overlay").string();
  }

  std::unique_ptr<engine::Window> window;
  if (!headless) {
    std::string error;
    engine::Window::Options wo;
    wo.vsync = false;
    window = engine::Window::Open(wo, error);
    if (!window) return Fail(error + " (run under xvfb-run)");
  }
  int status = 0;
  {
    app::Session session;
    if (auto failure = session.Start(options)) return Fail(*failure);
    if (window) {
      engine::Runtime::GetSystem<engine::Renderer>();
      engine::Runtime::GetSystem<engine::GuiSystem>();
      engine::Renderer::SetDrawsSkipped(noDraw);
    }
    engine::Runtime::SetInputSource(session.GameInput());
    constexpr float kFrame = 1.0f / 60.0f;
    auto frame = [&] {
      engine::Runtime::Frame(kFrame);
      if (window) window->Present();
    };
    const int warm = static_cast<int>(warmup * 60.0), frames = static_cast<int>(seconds * 60.0);
    if (!result.empty()) {
      if (result == "lose") engine::Runtime::SetInputSource(nullptr);
      auto shown = [&] {
        const engine::Behaviour* w = result == "win" ? static_cast<const engine::Behaviour*>(engine::FindObjectOfType<Varko::UI::LevelWin>())
                                                     : engine::FindObjectOfType<Varko::UI::LevelLose>();
        return w && w->gameObject().ActiveInHierarchy();
      };
      int played = 0;
      for (; played < 180 * 60 && !shown(); played += 30) {
        for (int i = 0; i < 30; ++i) frame();
      }
      if (!shown()) return Fail("the " + result + " window did not show");
      engine::Runtime::SetInputSource(nullptr);  // nobody presses on
    }
    for (int i = 0; i < warm; ++i) frame();
    const long allocsBefore = allocations.load(), mainBefore = mainAllocations.load();
    tracing = allocSites;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      engine::Runtime::Frame(kFrame);
      std::string error;
      if (i + 1 == frames && !screenshot.empty() && !engine::SaveScreenshot(screenshot, error)) return Fail(error);
      if (window) window->Present();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    tracing = false;
    const long allocs = allocations.load() - allocsBefore, mainAllocs = mainAllocations.load() - mainBefore;
    if (allocSites) PrintSites(frames);
    std::printf("frame_ms %.5f\nallocs %.2f\nallocs_main %.2f\n", ms / frames, static_cast<double>(allocs) / frames,
                static_cast<double>(mainAllocs) / frames);
    engine::Runtime::SetInputSource(nullptr);
    status = session.Finish(app::Session::Exit::Time);
  }
  platform::PreferenceStore::CloseShared();
  fs::remove_all(work);
  return status;
}
