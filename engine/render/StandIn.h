#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ViewState;

// How far, in pixels, a coarser stand-in's surface may stray from the true shape: about a pixel
// at the silhouette, too little to see, and small round things (a banana, a pupil, a far ring)
// cost a fraction of their triangles.
inline constexpr float kStandInTolerance = 1.0f;

// The coarsest stand-in for the mesh (Meshes::CoarserVersions) that keeps within the tolerance
// where the renderer is (its world bounds, its scale) in the view, or the mesh itself: the
// nearer and larger, the finer.
const std::shared_ptr<const Mesh>& StandIn(const std::shared_ptr<const Mesh>& mesh, Vector3 scale, const Bounds& bounds,
                                           const ViewState& view);

}  // namespace engine
