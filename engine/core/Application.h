#pragma once

#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Application {
 public:
  static std::string Version();      // the build's version, from the project
  static std::string ProductName();  // "Skyswing"

  static NetworkReachability InternetReachability();
  // Tests and other platforms replace how reachability is found; nullptr restores the default
  // (the desktop's network interfaces).
  static void SetReachabilitySource(std::function<NetworkReachability()> source);
  // The desktop answer: a non-loopback interface that is up with an address; mobile-data interface
  // names (wwan, rmnet, ppp, ccmni) count as carrier data.
  static NetworkReachability ReachabilityFromInterfaces();

  // Opens http and https links only; anything else is refused with a warning. The default opener
  // starts xdg-open with the link as its one argument, without a shell.
  static bool OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  static void Quit();
  static bool IsQuitRequested();
  // Ends the process with `status` once what it keeps is written: the system takes back the
  // window, the GL context and the memory at once, faster than taking them down one by one.
  // Builds with sanitizers return instead, so that the caller's full teardown shows every leak.
  static void ExitAfterSaving(int status);

  static bool IsFocused();
  // Called by the frame loop when the input source reports a focus change.
  static void SetFocused(bool focused);

  // $XDG_DATA_HOME/skyswing (or ~/.local/share/skyswing) unless set by --data-dir; created on
  // first use.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(const std::string& path);

  // Back to the start-up state (tests).
  static void Reset();
};

}  // namespace engine
