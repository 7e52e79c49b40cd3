#pragma once

#include "engine/core/Behaviour.h"

namespace platform {

// The social SDK's start-up object. When it wakes: an initialised SDK is told of the activation;
// otherwise the SDK is initialised, reporting the activation once that has worked (or logging
// the failure), and freezing game time while the SDK hides the game. The object then survives
// scene loads.
class SocialSdkStartup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Platform/SocialSdkStartup";
  void Awake() override;
};

}  // namespace platform
