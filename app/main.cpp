#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CourseDump.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"
#include "engine/core/Application.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with EFBIG, handled like a full disk, instead of the
  // signal ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (parsed.error) {
    std::fprintf(stderr, "skyswing: %s\nTry 'skyswing --help'.\n", parsed.error->c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", engine::Application::ProductName().c_str(), engine::Application::Version().c_str());
    return 0;
  }
  if (options.dumpCourse) return app::DumpCourse(options.dumpCourse->level, options.dumpCourse->file);
  if (options.headless) return app::RunHeadless(options);
  return app::RunWindowed(options);
}
