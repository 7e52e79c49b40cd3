/*
 * Turns the enabled switch and coroutine calls into requests to Runtime, which runs the callbacks.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the stored flag changes here, and no callback runs.
  if (!gameObject().ActiveInHierarchy()) return;
  if (enabled) Runtime::ActivateBehaviour(*this);
  else Runtime::DeactivateBehaviour(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && enableCalled_; }

Coroutine Behaviour::StartCoroutine(Routine routine) { return Runtime::StartRoutine(*this, std::move(routine)); }
void Behaviour::StopCoroutine(Coroutine handle) {
  // An empty handle is ignored.
  if (handle) Runtime::StopRoutine(handle.id);
}
void Behaviour::StopAllCoroutines() { Runtime::StopRoutinesOf(*this); }

}  // namespace engine
