/*
 * Appends each tracked event to its file straight away, but only between Start and Reset. The flag
 * is shared by the whole process, and events dropped before Start are not replayed.
 */
#include "platform/events/AttributionTracker.h"

#include <string>

#include "engine/core/Debug.h"
#include "platform/events/EventLog.h"

namespace platform {
namespace {
bool started = false;
}

void AttributionTracker::Start() { started = true; }
bool AttributionTracker::IsStarted() { return started; }
void AttributionTracker::Reset() { started = false; }

void AttributionTracker::TrackEvent(std::string_view token) {
  if (!started) {
    engine::Debug::LogWarning("Attribution: not started, event " + std::string(token) + " dropped");
    return;
  }
  EventLog(kFileName).Append({{"event", std::string(token)}});
}

}  // namespace platform
