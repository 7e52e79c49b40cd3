/*
 * Passes the lit state to the slot's animator, if one is set.
 */
#include "game/level_ui/KeySlot.h"

#include "engine/animation/Animator.h"

namespace Varko::UI {

void KeySlot::SetLit(bool isLit) {
  if (ownAnim) ownAnim->SetBool(kLit, isLit);
}

}  // namespace Varko::UI
