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
  // The enabled systems on active objects, for drawing.
  const std::vector<ParticleSystem*>& Systems() const { return systems_; }

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
