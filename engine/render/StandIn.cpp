/*
 * Chooses how detailed a mesh to draw: each coarser version's deviation is turned into pixels at
 * the renderer's nearest point, and the last one within the tolerance wins.
 */
#include "engine/render/StandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Meshes.h"
#include "engine/render/ViewState.h"

namespace engine {

const std::shared_ptr<const Mesh>& StandIn(const std::shared_ptr<const Mesh>& mesh, Vector3 scale, const Bounds& b,
                                           const ViewState& view) {
  const std::vector<CoarserMesh>& coarser = Meshes::CoarserVersions(*mesh);
  if (coarser.empty()) return mesh;
  // Pixels per world unit at the renderer's nearest point (its depth less its bounding radius).
  const Matrix4& vp = view.viewProjection;
  const float depth = vp.At(3, 0) * b.center.x + vp.At(3, 1) * b.center.y + vp.At(3, 2) * b.center.z + vp.At(3, 3);
  const float nearest = depth - b.extents.Magnitude();
  // The bounds reach the camera's plane or pass behind it, where the division below would give no
  // usable size, so full detail is kept.
  if (nearest <= 0.0f) return mesh;
  const float pixelsPerUnit = view.projection.At(1, 1) * static_cast<float>(view.height) * 0.5f / nearest;
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const std::shared_ptr<const Mesh>* chosen = &mesh;
  // Stopping at the first failure gives the coarsest fit only while the list runs from fine to
  // coarse. At 108 pixels per unit and scale 1, a deviation of 0.005 is 0.54 pixels and passes;
  // 0.02 is 2.16 and ends the search.
  for (const CoarserMesh& c : coarser) {
    if (c.deviation * largest * pixelsPerUnit > kStandInTolerance) break;
    chosen = &c.mesh;
  }
  return *chosen;
}

}  // namespace engine
