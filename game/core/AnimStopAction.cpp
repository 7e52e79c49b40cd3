#include "game/core/AnimStopAction.h"

namespace TAK::Common {

void AnimStopAction::OnAnimationEvent(const std::string& function) {
  if (function == "CompleteAnim") CompleteAnim();
  else if (function == "Action1") Action1();
  else if (function == "Action2") Action2();
  else if (function == "Action3") Action3();
  else if (function == "Action4") Action4();
  else if (function == "Action5") Action5();
}

}  // namespace TAK::Common
