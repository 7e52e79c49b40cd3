#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Player {

// Keeps its object (a child of the tail) on one vertex of the tail's morphing mesh, so what the
// look puts on the tail's tip stays there however the tail curls or straightens.
class TailTip : public engine::Behaviour {
 public:
  // Set by the builder.
  engine::Ref<engine::MeshRenderer> tail;
  engine::Ref<engine::SkinnedMeshRenderer> weights;
  int vertex = 0;

  void LateUpdate() override;
};

}  // namespace Player
