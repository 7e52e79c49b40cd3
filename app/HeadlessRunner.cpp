/*
 * Drives a Session through frames of fixed length until Check gives a reason to end, then returns
 * the status that Finish makes of it. A failed start returns 2 before any frame.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/Session.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace app {

int RunHeadless(const Options& options) {
  Session session;
  if (auto error = session.Start(options)) {
    std::fprintf(stderr, "skyswing: %s\n", error->c_str());
    return 2;
  }
  // Nobody looks at a headless run's browser; the link is logged instead.
  engine::Application::SetUrlOpener([](const std::string& url) { engine::Debug::Log("OpenURL: " + url); });
  engine::Runtime::SetInputSource(session.GameInput());
  constexpr float kFrame = 1.0f / 60.0f;
  Session::Exit exit = Session::Exit::None;
  // Checked before the frame, so `--seconds 0` ends without running one.
  while ((exit = session.Check()) == Session::Exit::None) {
    engine::Runtime::Frame(kFrame);
    session.TraceFrame();
  }
  return session.Finish(exit);
}

}  // namespace app
