#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/GrabbableType.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Varko::Environment {

// A point of the course the hook can catch. It sits on the object that owns the grab point's
// rigid body: the tracker recognises a grab point by the body its collider is attached to.
class Grabbable : public engine::Behaviour {
 public:
  // Authored on the grab point's template.
  engine::Ref<engine::GameObject> thorns;      // shown only on thorny points
  engine::Ref<engine::Animator> animIndicator;  // the target marker; bool "Appear"
  engine::Ref<engine::Animator> animTailring;   // the tail coiled around the point; bool "Appear"
  GrabbableType ownType = GrabbableType::Normal;

  // Thorns are decided on the first frame; a later change of type shows no thorns.
  void SetType(GrabbableType newType) { ownType = newType; }
  void SetTarget(bool isTarget);
  void SetTailring(bool isCoiled);
  bool IsDamaging() const { return ownType == GrabbableType::Thorny; }

  void Start() override;
};

}  // namespace Varko::Environment
