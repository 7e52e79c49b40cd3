/*
 * Turns a grab point's state into visuals: SetTarget and SetTailring drive separate animators,
 * while Start switches the thorns once, by the type set by then.
 */
#include "game/player/Grabbable.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Varko::Environment {

namespace {

constexpr const char* kAppear = "Appear";

}  // namespace

void Grabbable::SetTarget(bool isTarget) {
  if (animIndicator) animIndicator->SetBool(kAppear, isTarget);
}

void Grabbable::SetTailring(bool isCoiled) {
  if (animTailring) animTailring->SetBool(kAppear, isCoiled);
}

void Grabbable::Start() {
  if (thorns) thorns->SetActive(IsDamaging());
}

}  // namespace Varko::Environment
