#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// The physics scene as game code sees it.
class Physics {
 public:
  static constexpr int AllLayers = ~0;

  static Vector3 Gravity();
  // Only y and z act; x is carried without forces.
  static void SetGravity(Vector3 gravity);

  // Every collider (triggers too) whose cut through the course plane overlaps the axis-aligned
  // box, among the layers in `layerMask`; x is not looked at. In order of creation.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask = AllLayers);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Every collider re-reads its pose; needed after code moves a static collider by its transform.
  static void SyncTransforms();
};

}  // namespace engine
