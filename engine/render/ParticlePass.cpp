#include "engine/render/ParticlePass.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSimulator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Interpolation.h"
#include "engine/render/UiPass.h"
#include "engine/render/ViewState.h"

namespace engine {

void QueueParticles(const ViewState& view, UiPass& pass, std::vector<ParticleSpot>& spots) {
  spots.clear();
  const auto* simulator = Runtime::TryGetSystem<ParticleSimulator>();
  if (!view.hasCamera || !simulator) return;
  for (ParticleSystem* system : simulator->Systems()) {
    // Local particles ride on their system as it is drawn (between physics steps when it is
    // interpolated, like the wind under the camera).
    const bool local = system->SimulationSpace() == ParticleSystemSimulationSpace::Local;
    const WorldPose pose = local ? Interpolation::DrawnPose(system->transform()) : WorldPose{};
    for (const Particle& p : system->Particles()) {
      if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
      const Vector3 at = local ? pose.position + pose.rotation * Vector3::Scale(pose.scale, p.position) : p.position;
      if (!view.SphereVisible(at, p.size)) continue;
      spots.push_back({(at - view.cameraPosition).SqrMagnitude(), at, p.size, p.color});
    }
  }
  // Blended, so far ones first.
  std::sort(spots.begin(), spots.end(), [](const ParticleSpot& a, const ParticleSpot& b) { return a.depth > b.depth; });
  for (const ParticleSpot& s : spots) pass.AddBillboard(view, s.at, s.size, s.color);
}

}  // namespace engine
