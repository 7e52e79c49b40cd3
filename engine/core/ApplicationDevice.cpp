// The desktop (and Android through SDL's glue) answers from its network interfaces and opens links
// with xdg-open, the link as its one argument, without a shell.

#include "engine/core/ApplicationDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {

NetworkReachability ReachabilityOnDevice() { return Application::ReachabilityFromInterfaces(); }

void OpenUrlOnDevice(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("OpenURL: xdg-open could not be started");
    return;
  }
  // Reap it in the background so no zombie is left.
  std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
}

}  // namespace engine
