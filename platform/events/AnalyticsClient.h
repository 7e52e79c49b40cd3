#pragma once

#include <string_view>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics client: progression events (status and name), one JSON line each in
// analytics.jsonl, {"time":"...","status":"start","progression":"level001"}. Like the mobile
// analytics services it stands for, it takes events only once it has been initialised (by its
// start-up object, see AnalyticsStartup); earlier events are dropped with a warning.
class AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  static void Initialize();
  static bool IsInitialized();
  static void NewProgressionEvent(ProgressionStatus status, std::string_view progression);

  // "start", "complete", "fail".
  static const char* StatusWord(ProgressionStatus status);

  // Back to not initialised (tests, restarts of the whole runtime).
  static void Reset();
};

}  // namespace platform
