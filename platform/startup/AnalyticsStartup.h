#pragma once

#include "engine/core/Behaviour.h"

namespace platform {

// The analytics client's settings object: made from its template when the game is ready, it
// initialises the client when it wakes; progression events are recorded from then on.
class AnalyticsStartup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Platform/AnalyticsSettings";
  void Awake() override;
};

}  // namespace platform
