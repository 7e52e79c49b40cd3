#include "game/level_ui/LevelLose.h"
#include "game/core/SoundCue.h"

#include <utility>

#include "engine/animation/Animator.h"

namespace Varko::UI {

void LevelLose::Open(TAK::Action close) {
  _onDismiss = std::move(close);
  if (ownAnim) ownAnim->SetBool(kAppear, true);
  Audio::Cue(Audio::SoundCue::Loss);
}

void LevelLose::Dismiss() {
  TAK::Action dismiss = std::exchange(_onDismiss, nullptr);
  if (dismiss) dismiss();
}

}  // namespace Varko::UI
