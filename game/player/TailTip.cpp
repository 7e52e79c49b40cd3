/*
 * Adds the weighted blend shape offsets to one vertex of the tail mesh and puts the object there,
 * in the tail's local space.
 */
#include "game/player/TailTip.h"

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Player {

void TailTip::LateUpdate() {
  if (!tail || !tail->GetMesh()) return;
  const engine::Mesh& mesh = *tail->GetMesh();
  if (vertex < 0 || vertex >= mesh.VertexCount()) return;
  engine::Vector3 at = mesh.positions[static_cast<size_t>(vertex)];
  if (weights) {
    const auto& w = weights->BlendShapeWeights();
    for (size_t i = 0; i < w.size() && i < mesh.blendShapes.size(); ++i) {
      const auto& deltas = mesh.blendShapes[i].deltaPositions;
      // Weights are percentages: 50 adds half the offset. A shape with no offset for this vertex
      // is skipped.
      if (static_cast<size_t>(vertex) < deltas.size()) at = at + deltas[static_cast<size_t>(vertex)] * (w[i] / 100.0f);
    }
  }
  transform().SetLocalPosition(at);
}

}  // namespace Player
