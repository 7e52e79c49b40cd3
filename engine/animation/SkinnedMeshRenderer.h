#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// Blend-shape weights of the mesh drawn on this object. Weight 100 is a morph target in full, 0
// none; values outside are kept as given and extrapolate. The renderer reads the weights and morphs
// the MeshRenderer's mesh on the same object; shapes the mesh does not have are ignored there.
class SkinnedMeshRenderer : public Behaviour {
 public:
  // 0 for a shape that was never set.
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  const std::vector<float>& BlendShapeWeights() const { return weights_; }
  // Goes up with every change of a weight, so a renderer can skip unchanged meshes.
  uint64_t Revision() const { return revision_; }

 private:
  std::vector<float> weights_;
  uint64_t revision_ = 0;
};

}  // namespace engine
