// The game on a web page: the browser calls the frame once per display frame
// (emscripten_set_main_loop, on requestAnimationFrame), with the real time between frames. The run
// lives as long as the page; when it ends (quit, --seconds, a failure) the frames stop and the page
// is told through Module.onGameEnd (its status, and whether the game quit). Screenshots
// (--screenshot) go to the page's file system. The page may ask what is on the screen through
// skyswing_probe(), which the page's tests use.

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AutoplayEyes.h"
#include "app/MergedInput.h"
#include "app/Session.h"
#include "app/WindowRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInputSource.h"

namespace app {
namespace {

struct PageRun {
  std::unique_ptr<engine::Window> window;
  Session session;
  std::unique_ptr<engine::WindowInputSource> devices;
  std::unique_ptr<MergedInput> input;
  std::vector<Options::Screenshot> shots;  // in time order
  size_t taken = 0;
  double last = 0.0;
  bool drawn = false;
  AutoplayEyes eyes;
};

PageRun* run = nullptr;

void Frame(void*) {
  const Session::Exit exit = run->session.Check();
  if (exit != Session::Exit::None) {
    emscripten_cancel_main_loop();
    const int status = run->session.Finish(exit);
    engine::Runtime::SetInputSource(nullptr);
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0, $1 !== 0); }, status, exit == Session::Exit::Quit ? 1 : 0);
    return;
  }
  const double now = emscripten_get_now();
  // The first frame counts as one display frame.
  const double ms = run->last > 0.0 ? now - run->last : 1000.0 / 60.0;
  run->last = now;
  engine::Runtime::Frame(static_cast<float>(ms / 1000.0));
  run->session.TraceFrame();
  for (; run->taken < run->shots.size() && engine::Time::UnscaledNow() >= run->shots[run->taken].at - 1e-6; ++run->taken) {
    std::string why;
    if (!engine::SaveScreenshot(run->shots[run->taken].file, why)) engine::Runtime::Fail(why);
  }
  run->window->Present();
  if (!run->drawn) {
    run->drawn = true;
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  }
}

}  // namespace

int RunWindowed(const Options& options) {
  run = new PageRun();  // as long as the page
  run->shots = options.screenshots;
  std::stable_sort(run->shots.begin(), run->shots.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  std::string error;
  run->window = engine::Window::Open({}, error);
  if (!run->window) {
    std::fprintf(stderr, "skyswing: %s\n", error.c_str());
    return 1;
  }
  if (auto failure = run->session.Start(options)) {
    std::fprintf(stderr, "skyswing: %s\n", failure->c_str());
    return 2;
  }
  // The page plays its sound through Web Audio (opened at the first sound, heard from the first
  // touch on).
  engine::Audio::SetOutput(engine::AudioOutput::Device);
  engine::Runtime::GetSystem<engine::Renderer>();
  // The immediate-mode pass (its font atlas, its program) is made by the first GUI call: most runs
  // never draw one.
  run->devices = std::make_unique<engine::WindowInputSource>(*run->window);
  // The page's devices first, then what the session plays (a script, the bot).
  run->input = std::make_unique<MergedInput>(std::vector<engine::InputSource*>{run->devices.get(), run->session.GameInput()});
  engine::Runtime::SetInputSource(run->input.get());
  emscripten_set_main_loop_arg(Frame, nullptr, 0, true);
  return 0;  // not reached: the page's frames run on
}

}  // namespace app

// What is on the screen, as JSON: the scene, the buttons a finger could press (with their centres
// in canvas pixels from the bottom-left), whether the wardrobe is up, and in a level the climber's
// place in the course plane.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyswing_probe() {
  static std::string text;
  if (!app::run) return "{}";
  const app::AutoplaySight sight = app::run->eyes.Look();
  nlohmann::ordered_json out;
  out["scene"] = sight.scene;
  out["buttons"] = nlohmann::ordered_json::array();
  for (const auto* list : {&sight.buttons, &sight.shopButtons}) {
    for (const app::SeenButton& b : *list) out["buttons"].push_back({{"path", b.path}, {"x", b.at.x}, {"y", b.at.y}});
  }
  out["wardrobeUp"] = sight.wardrobeUp;
  if (sight.climber) {
    out["climber"] = {{"y", sight.climber->position.y}, {"z", sight.climber->position.z},
                      {"dropped", sight.climber->dropped}, {"hooked", sight.climber->hook != app::SeenClimber::Hook::None}};
  }
  text = out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return text.c_str();
}
