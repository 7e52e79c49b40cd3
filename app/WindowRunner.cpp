#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/MergedInput.h"
#include "app/Session.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Font.h"
#include "engine/window/WindowInputSource.h"
#include "engine/window/Window.h"

namespace app {
int RunWindowed(const Options& options) {
  std::string error;
  engine::Window::Options windowOptions;
  // While the window and its context are made, two workers begin: one bakes the font's atlas (the
  // first text waits for it), one opens the sound device, which takes a while (and, when there is
  // none, so does giving up); without a device the game plays on silently. Not sooner: starting
  // SDL's video may fork a helper (the desktop bus), and a child forked while another thread
  // holds a lock can hang.
  if (options.resourcesDir) engine::Resources::SetOverlayDir(*options.resourcesDir);
  windowOptions.onEventsReady = [] {
    engine::Font::PrepareDefault();
    engine::Audio::SetOutput(engine::AudioOutput::Device);
  };
  windowOptions.beforeEventsStop = [] { engine::Runtime::Reset(); };  // the device's opener is done
  std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
  if (!window) {
    std::fprintf(stderr, "skyswing: %s\nskyswing: the window needs a display; use --headless, or run under xvfb-run\n",
                 error.c_str());
    return 1;
  }
  Session session;
  if (auto failure = session.Start(options)) {
    std::fprintf(stderr, "skyswing: %s\n", failure->c_str());
    engine::Runtime::Reset();  // the sound device's opener is done before SDL stops with the window
    return 2;
  }
  engine::Runtime::GetSystem<engine::Renderer>();
  // The immediate-mode pass (its font atlas, its program) is made by the first GUI call: most runs
  // never draw one.
  engine::WindowInputSource devices(*window);
  // The window's devices first, then what the session plays (a script, the bot).
  MergedInput input({&devices, session.GameInput()});
  engine::Runtime::SetInputSource(&input);

  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  // Taken in time order; shots due in the same frame show the same picture.
  std::vector<Options::Screenshot> shots = options.screenshots;
  std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  size_t taken = 0;
  auto last = Clock::now();
  float dt = 1.0f / 60.0f;
  Session::Exit exit = Session::Exit::None;
  while ((exit = session.Check()) == Session::Exit::None) {
    engine::Runtime::Frame(dt);
    session.TraceFrame();
    for (; taken < shots.size() && engine::Time::UnscaledNow() >= shots[taken].at - 1e-6; ++taken) {
      std::string why;
      if (!engine::SaveScreenshot(shots[taken].file, why)) engine::Runtime::Fail(why);
    }
    window->Present();
    // Without a vertical sync (a virtual display, say) frames are paced to 60 a second.
    const auto next = last + kFrame;
    if (Clock::now() < next) std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
  if (taken < shots.size() && exit != Session::Exit::Error) {
    // Asked for a picture and got none: that is no success.
    engine::Runtime::Fail("--screenshot: the run ended at " + std::to_string(engine::Time::UnscaledNow()) +
                          " s, before second " + std::to_string(shots[taken].at) + " (" + shots[taken].file + ")");
    exit = Session::Exit::Error;
  }
  const int status = session.Finish(exit);
  engine::Runtime::SetInputSource(nullptr);
  // Saves, report and log are written: closing the window and the driver one piece at a time
  // would only keep the player waiting.
  engine::Application::ExitAfterSaving(status);
  return status;
}

}  // namespace app
