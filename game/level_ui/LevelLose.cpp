#include "game/level_ui/LevelLose.h"

#include <utility>

#include "engine/animation/Animator.h"

namespace Varko::UI {

void LevelLose::Open(TAK::Action close) {
  _onDismiss = std::move(close);
  if (ownAnim) ownAnim->SetBool(kAppear, true);
}

void LevelLose::Dismiss() {
  TAK::Action dismiss = std::exchange(_onDismiss, nullptr);
  if (dismiss) dismiss();
}

}  // namespace Varko::UI
