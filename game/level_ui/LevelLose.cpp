#include "game/level_ui/LevelLose.h"
#include "game/core/SoundCue.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

namespace Varko::UI {

std::string LevelLose::ProgressLabel(float share) {
  const float clamped = engine::Mathf::Clamp01(share);
  // Rounded down, so a run that ends short of the roof never reads as 100 %.
  return std::to_string(engine::Mathf::FloorToInt(clamped * 100.0f + 1e-3f)) + " %";
}

void LevelLose::SetProgress(float share) {
  if (progressText) progressText->SetText(ProgressLabel(share));
}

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
