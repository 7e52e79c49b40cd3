/*
 * Holds process-wide state behind static methods: reachability, link opening, the quit and focus
 * flags and the data directory. Replaceable callbacks are copied out under the mutex and called
 * after it is released; without one, the device's own functions answer. Quit merely raises a flag
 * that the running code has to poll through IsQuitRequested.
 */
#include "engine/core/Application.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/ApplicationDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/ResetList.h"

namespace engine {
namespace {

struct AppState {
  std::mutex mutex;  // reachability may be asked from worker threads
  std::function<NetworkReachability()> reachability;
  NetworkReachability interfaces = NetworkReachability::NotReachable;
  // Empty until the first reading, so the first question goes to the device. A steady clock keeps
  // changes to the system time from upsetting the interval.
  std::optional<std::chrono::steady_clock::time_point> interfacesReadAt;
  std::function<void(const std::string&)> opener;
  bool quit = false;
  bool focused = true;
  std::string dataPath;
};

AppState& State() { return KeptUntilReset<AppState>(&Application::Reset); }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string DefaultDataPath() {
  namespace fs = std::filesystem;
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "skyswing").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "skyswing").string();
  return (fs::temp_directory_path() / "skyswing").string();
}

}  // namespace

std::string Application::Version() { return SKYSWING_VERSION; }
std::string Application::ProductName() { return "Skyswing"; }

NetworkReachability Application::InternetReachability() {
  std::function<NetworkReachability()> source;
  {
    std::lock_guard lock(State().mutex);
    // Copied so that it runs without the lock: the mutex is not recursive, and a source that
    // called SetReachabilitySource would otherwise deadlock.
    source = State().reachability;
  }
  if (source) return source();
  // The game asks every frame; the device is asked again at most once a second.
  using Clock = std::chrono::steady_clock;
  // Held during the device query too, so threads asking together share one reading.
  // ReachabilityOnDevice therefore must not call anything here that takes this mutex.
  std::lock_guard lock(State().mutex);
  AppState& s = State();
  const auto now = Clock::now();
  if (!s.interfacesReadAt || now - *s.interfacesReadAt >= std::chrono::seconds(1)) {
    s.interfaces = ReachabilityOnDevice();
    s.interfacesReadAt = now;
  }
  return s.interfaces;
}

void Application::SetReachabilitySource(std::function<NetworkReachability()> source) {
  std::lock_guard lock(State().mutex);
  State().reachability = std::move(source);
}

// A mobile interface is remembered while the search goes on, and the first other one settles the
// answer: wwan0 followed by wlan0 gives the local network.
NetworkReachability Application::ReachabilityFromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability best = NetworkReachability::NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs may list an interface with no address at all, so the pointer is tested before the
    // family is read.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = i->ifa_addr->sa_family;
    // Passes over link-level entries, so an interface that is up but has no IP address does not
    // count.
    if (family != AF_INET && family != AF_INET6) continue;
    const std::string name = i->ifa_name ? i->ifa_name : "";
    const bool mobile = StartsWith(name, "wwan") || StartsWith(name, "rmnet") ||
                        StartsWith(name, "ppp") || StartsWith(name, "ccmni");
    if (!mobile) {
      best = NetworkReachability::ReachableViaLocalAreaNetwork;
      // Breaks rather than returns, so that the list is still freed below.
      break;
    }
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  freeifaddrs(list);
  return best;
}

bool Application::OpenURL(const std::string& url) {
  if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) {
    Debug::LogWarning("OpenURL refused a link that is not http or https: " + url);
    return false;
  }
  std::function<void(const std::string&)> opener;
  {
    std::lock_guard lock(State().mutex);
    opener = State().opener;
  }
  if (opener) {
    opener(url);
  } else {
    OpenUrlOnDevice(url);
  }
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  std::lock_guard lock(State().mutex);
  State().opener = std::move(opener);
}

void Application::Quit() { State().quit = true; }
bool Application::IsQuitRequested() { return State().quit; }

void Application::ExitAfterSaving([[maybe_unused]] int status) {
#ifndef SKYSWING_SANITIZE
  // _Exit flushes no stdio buffers and runs no destructors or atexit handlers, hence the flush. It
  // does not reach C++ file streams, which have to be flushed or closed before this call.
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}

bool Application::IsFocused() { return State().focused; }
void Application::SetFocused(bool focused) { State().focused = focused; }

std::string Application::PersistentDataPath() {
  std::string path;
  {
    std::lock_guard lock(State().mutex);
    // The default is worked out once and kept; later changes to the environment have no effect
    // until the path is cleared.
    if (State().dataPath.empty()) State().dataPath = DefaultDataPath();
    path = State().dataPath;
  }
  std::error_code ec;
  // Runs on every call, so a directory deleted meanwhile is made again. With `ec` a failure does
  // not throw, and the path is returned either way.
  std::filesystem::create_directories(path, ec);
  return path;
}

// An empty path brings back the default at the next PersistentDataPath.
void Application::SetPersistentDataPath(const std::string& path) {
  std::lock_guard lock(State().mutex);
  State().dataPath = path;
}

void Application::Reset() {
  std::lock_guard lock(State().mutex);
  State().reachability = nullptr;
  State().opener = nullptr;
  State().quit = false;
  State().focused = true;
  State().dataPath.clear();
}

}  // namespace engine
