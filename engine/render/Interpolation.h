#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Drawing between physics steps. Steps come at 50 Hz and frames at 60, so a body drawn where the
// last step left it stands still in one frame of six. A marked transform keeps its local pose
// after each of the last two fixed steps, and drawing blends them by the share of the next step
// the frame's time has reached: the drawn motion runs smoothly, one step behind.
//
// Only drawing reads the blend. The simulation, the transforms and everything game code reads stay
// on the stepped poses. A marked transform written outside the steps (a teleport in Update) is
// drawn where it is, and blends on from there after the next step.
class Interpolation : public EngineSystem {
 public:
  static void SetInterpolated(Transform& t, bool on);
  static bool IsInterpolated(const Transform& t);
  // The share of a step the accumulated frame time holds past the last step, 0 to 1.
  static float Blend();
  // Where a transform is drawn: its world pose with every marked transform on its parent chain
  // (itself included) at its blended local pose. Unmarked chains give the live pose, as the
  // transform keeps it.
  static WorldPose DrawnPose(const Transform& t);
  static Vector3 DrawnPosition(const Transform& t) { return DrawnPose(t).position; }
  // Whether a transform or one of its ancestors is marked, so that it may be drawn away from its
  // world pose.
  static bool OnInterpolatedChain(const Transform& t);

  // After the physics step: the poses the steps left behind.
  void OnFixedStep(float fixedDeltaTime) override;
  // Before the renderer: transforms written since the last step are drawn where they are.
  void OnDraw() override;
  int Order() const override { return 50; }  // after the physics world, before the renderer

 private:
  struct Entry {
    Ref<Transform> transform;
    Vector3 previousPosition, currentPosition;
    Quaternion previousRotation, currentRotation;
  };
  static bool Moved(const Entry& e);
  void Sweep();
  std::vector<Entry> entries_;
};

}  // namespace engine
