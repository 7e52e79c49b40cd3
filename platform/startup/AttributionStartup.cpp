/*
 * Starts the attribution tracker when the component wakes.
 */
#include "platform/startup/AttributionStartup.h"

#include "platform/events/AttributionTracker.h"

namespace platform {

void AttributionStartup::Awake() { AttributionTracker::Start(); }

}  // namespace platform
