/*
 * Gates progression events on one process-wide flag: until Initialize sets it they are dropped,
 * and afterwards each is appended to the event file at once, with no queue.
 */
#include "platform/events/AnalyticsClient.h"

#include <string>

#include "engine/core/Debug.h"
#include "platform/events/EventLog.h"

namespace platform {
namespace {
bool initialized = false;
}

void AnalyticsClient::Initialize() { initialized = true; }
bool AnalyticsClient::IsInitialized() { return initialized; }
void AnalyticsClient::Reset() { initialized = false; }

const char* AnalyticsClient::StatusWord(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "start";
}

void AnalyticsClient::NewProgressionEvent(ProgressionStatus status, std::string_view progression) {
  if (!initialized) {
    engine::Debug::LogWarning("Analytics: not initialised, progression event " + std::string(progression) + " dropped");
    return;
  }
  EventLog(kFileName).Append({{"status", StatusWord(status)}, {"progression", std::string(progression)}});
}

}  // namespace platform
