#pragma once

#include "engine/core/Behaviour.h"

namespace platform {

// The attribution tracker's start-up object: made from its template at boot, it starts the
// tracker when it wakes, so the boot's attribution events are recorded.
class AttributionStartup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Platform/AttributionTracker";
  void Awake() override;
};

}  // namespace platform
