#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs a command line that the test built itself; arguments from elsewhere go through Quoted.
inline Outcome Shell(const std::string& command) {
  Outcome run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline bool HaveXvfbRun() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// True inside a run started by RerunUnderXvfb: the window tests must not skip there.
inline bool UnderVirtualDisplay() { return std::getenv("SKYSWING_UNDER_XVFB") != nullptr; }

// The command under a virtual display. The GL driver and D-Bus keep some memory to the end of the
// process; that is not ours to free, so the child does not check for leaks. Tests run side by side:
// each call starts its search for a free display at its own number, so two never race for one.
inline std::string UnderXvfb(const std::string& command) {
  static int calls = 0;
  const int start = 100 + static_cast<int>((static_cast<long>(::getpid()) * 7 + 61 * calls++) % 2000);
  return "SKYSWING_UNDER_XVFB=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -n " +
         std::to_string(start) + " -s '-screen 0 1280x1024x24' " + command;
}

// Runs the tests of this binary that match `filter` again, under a virtual display.
inline Outcome RerunUnderXvfb(const std::string& filter) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return Shell(UnderXvfb(Quoted(self) + " --gtest_filter=" + Quoted(filter)));
}

}  // namespace testing_support
