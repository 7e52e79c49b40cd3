/*
 * Sets the animator's bool to show or hide the tip; dismissing leaves the text in place while the
 * box goes.
 */
#include "game/level_ui/TutorialVisuals.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

namespace Varko::UI {

void TutorialVisuals::SetTip(const std::string& tip) {
  if (ownTutorial) ownTutorial->SetText(tip);
  if (ownAnim) ownAnim->SetBool(kAppear, true);
}

void TutorialVisuals::DismissTutorial() {
  if (ownAnim) ownAnim->SetBool(kAppear, false);
}

}  // namespace Varko::UI
