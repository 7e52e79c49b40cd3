/*
 * Stores blend-shape weights in a list that grows as higher indices are set, and counts real
 * changes in a revision number.
 */
#include "engine/animation/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0) {
    Debug::LogError("SkinnedMeshRenderer: blend shape index " + std::to_string(index) + " is out of range");
    return 0.0f;
  }
  return static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0) {
    Debug::LogError("SkinnedMeshRenderer: blend shape index " + std::to_string(index) + " is out of range");
    return;
  }
  const auto i = static_cast<size_t>(index);
  if (i >= weights_.size()) weights_.resize(i + 1, 0.0f);
  // Growth alone does not raise the revision: setting shape 4 to 0 on an empty list stores five
  // zeros, which read the same as before.
  if (weights_[i] == weight) return;
  weights_[i] = weight;
  ++revision_;
}

}  // namespace engine
