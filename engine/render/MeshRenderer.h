#pragma once

#include <cstdint>
#include <memory>

#include "engine/animation/ColorTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Interpolation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform. Renderers of the same mesh are drawn
// together in one instanced batch. A SkinnedMeshRenderer on the same object morphs the mesh by
// its blend-shape weights.
class MeshRenderer : public Behaviour, public ColorTarget {
 public:
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  // A mesh is read when it is set (its bounds) and when it is first drawn; to change a mesh, set
  // a new one.
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const Material& GetMaterial() const { return material_; }
  Material& GetMaterial() { return material_; }
  void SetMaterial(const Material& m) { material_ = m; }
  // The material's colour (what animators and tweens change).
  engine::Color Color() const override { return material_.color; }
  void SetColor(engine::Color c) override { material_.color = c; }

  // The object's world position, rotation and (lossy) scale, as its Transform keeps them.
  using Pose = engine::WorldPose;
  Pose WorldPose() const { return transform().WorldPose(); }
  // Where it is drawn: between physics steps for interpolated transforms (Interpolation).
  Pose DrawnPose() const { return Interpolation::DrawnPose(transform()); }
  // The mesh's bounds moved into world space (a box around the transformed box). The last one is
  // kept and worked out again only for another pose or mesh.
  Bounds WorldBounds() const { return WorldBounds(transform().WorldPose()); }
  Bounds WorldBounds(const Pose& pose) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  std::shared_ptr<const Mesh> mesh_;
  Bounds localBounds_;
  mutable Pose boundsPose_{};
  mutable Bounds bounds_;
  mutable bool boundsKnown_ = false;
  Material material_;
  int registryIndex_ = -1;
  uint32_t gridId_ = 0;  // its number in the render world's grid, while registered
};

}  // namespace engine
