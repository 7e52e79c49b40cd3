#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome Shell(const std::string& command) {
  Outcome run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The transition screen's pixel test runs again in this binary under a virtual display, where it
// must pass rather than skip.
TEST(ScreenPixelsUnderXvfb, PassOnAVirtualDisplay) {
  if (std::getenv("SKYSWING_UNDER_XVFB")) GTEST_SKIP() << "already under the virtual display";
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The GL driver keeps some memory to the end of the process; that is not ours to free.
  const Outcome run = Shell("SKYSWING_UNDER_XVFB=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s "
                            "'-screen 0 1280x1024x24' " +
                            Quoted(self) + " --gtest_filter='ScreenPixels.*'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

}  // namespace
