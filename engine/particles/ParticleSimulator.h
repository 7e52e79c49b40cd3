#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

// Moves every enabled particle system on by the scaled frame time, in frame step 6.
class ParticleSimulator final : public EngineSystem {
 public:
  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
