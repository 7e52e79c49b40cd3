#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Shell.h"

namespace testing_support {

inline bool HaveXvfb() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

// A private X server for as long as the object lives. Xvfb picks a free display number itself
// (-displayfd), so tests running side by side never race for one; starting and stopping the server
// is the fixture's business, so a command run on it is judged by its own exit status alone.
// The server stays up between clients (-noreset): a window opened while it resets would find no
// display.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      // The server goes with the test, even when the test dies.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);
      const int quiet = ::open("/dev/null", O_RDWR);
      ::dup2(quiet, 0);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      if (fds[1] == 3) {
        ::fcntl(3, F_SETFD, 0);
      } else {
        ::dup2(fds[1], 3);
      }
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ > 0) display_ = ReadDisplay(fds[0]);
    ::close(fds[0]);
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when the server did not come up.
  const std::string& Name() const { return display_; }

 private:
  // The number the server writes once it accepts connections; it may take a while on a busy machine.
  static std::string ReadDisplay(int fd) {
    std::string digits;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 30000) > 0) {
      char c = 0;
      if (::read(fd, &c, 1) != 1) return {};
      if (c == '\n') return digits.empty() ? std::string() : ":" + digits;
      digits += c;
    }
    return {};
  }

  pid_t pid_ = -1;
  std::string display_;
};

// Runs a command line the test built on a fresh virtual display. The GL driver and D-Bus keep some
// memory to the end of the process; that is not ours to free, so the child does not check for leaks.
inline Outcome RunUnderXvfb(const std::string& command) {
  const VirtualDisplay display;
  if (display.Name().empty()) return {-1, "the virtual display (Xvfb) did not start"};
  return Shell("DISPLAY=" + display.Name() + " SKYSWING_UNDER_XVFB=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
               command);
}

// True inside a run started by RerunUnderXvfb: the window tests must not skip there.
inline bool UnderVirtualDisplay() { return std::getenv("SKYSWING_UNDER_XVFB") != nullptr; }

// Runs the tests of this binary that match `filter` again, on a virtual display.
inline Outcome RerunUnderXvfb(const std::string& filter) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return RunUnderXvfb(Quoted(self) + " --gtest_filter=" + Quoted(filter));
}

}  // namespace testing_support
