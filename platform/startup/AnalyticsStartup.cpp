/*
 * Initialises the analytics client when the component wakes.
 */
#include "platform/startup/AnalyticsStartup.h"

#include "platform/events/AnalyticsClient.h"

namespace platform {

void AnalyticsStartup::Awake() { AnalyticsClient::Initialize(); }

}  // namespace platform
