#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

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

  // The room a system keeps its owed frames in: lent while it owes frames and given back once they
  // are worked out, so the systems that take turns at it share it and a frame allocates nothing.
  struct OwedRoom {
    std::vector<float> seconds;
    std::vector<Vector3> gravity;
    std::vector<WorldPose> poses;
    std::vector<uint32_t> movesFrom;
  };
  // Empty lists, with the room of one given back if there is one.
  OwedRoom Lend();
  void GiveBack(OwedRoom&& room);

 private:
  std::vector<ParticleSystem*> systems_;
  std::vector<OwedRoom> spare_;
};

}  // namespace engine
