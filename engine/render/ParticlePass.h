#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class UiPass;
struct ViewState;

// A visible particle, as it is queued.
struct ParticleSpot {
  float depth;
  Vector3 at;
  float size;
  Color color;
};

// Queues the live particles of every active particle system as camera-facing round billboards
// (a particle's size is its diameter in world units), far ones first; `spots` is room kept from
// frame to frame.
void QueueParticles(const ViewState& view, UiPass& pass, std::vector<ParticleSpot>& spots);

}  // namespace engine
