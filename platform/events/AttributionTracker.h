#pragma once

#include <string_view>

namespace platform {

// The install-attribution tracker: events named by a token ("App_install", "App_launched"), one
// JSON line each in attribution.jsonl, {"time":"...","event":"App_install"}. It tracks once it
// has been started (by its start-up object, see AttributionStartup); earlier events are dropped
// with a warning.
class AttributionTracker {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  static void Start();
  static bool IsStarted();
  static void TrackEvent(std::string_view token);

  // Back to not started (tests, restarts of the whole runtime).
  static void Reset();
};

}  // namespace platform
