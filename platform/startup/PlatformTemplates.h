#pragma once

namespace platform {

// Registers the platform's start-up object templates with the engine's resources, under the
// paths their start-up classes name (AttributionStartup, AnalyticsStartup, SocialSdkStartup).
// Safe to call more than once.
class PlatformTemplates {
 public:
  static void Register();
};

}  // namespace platform
