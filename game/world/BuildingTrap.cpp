#include "game/world/BuildingTrap.h"

#include "engine/animation/Animator.h"

namespace Varko::Environment::Finisher {

namespace {
constexpr const char* kActive = "Active";
}  // namespace

void BuildingTrap::Awake() {
  if (!animEvents) return;
  animEvents->OnAnimAction1.Add(this, &BuildingTrap::ActivateHitbox);
  animEvents->OnAnimAction2.Add(this, &BuildingTrap::DeactivateHitbox);
}

void BuildingTrap::OnDestroy() {
  if (!animEvents) return;
  animEvents->OnAnimAction1.Remove(this, &BuildingTrap::ActivateHitbox);
  animEvents->OnAnimAction2.Remove(this, &BuildingTrap::DeactivateHitbox);
}

void BuildingTrap::SetActive(bool active) {
  if (ownAnim) ownAnim->SetBool(kActive, active);
}

bool BuildingTrap::IsActive() const { return ownAnim && ownAnim->GetBool(kActive); }

void BuildingTrap::ActivateHitbox() { _activeHitbox = true; }

void BuildingTrap::DeactivateHitbox() { _activeHitbox = false; }

}  // namespace Varko::Environment::Finisher
