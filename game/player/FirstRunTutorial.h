#pragma once

#include "engine/core/Routine.h"

namespace Varko::Player {

class PlayerCore;

// The first-run tutorial of the climber's controller, while the player's progress asks for it:
// the first tap only drops the climber; half a second later the world all but freezes under
// "HOLD TO SWING" until the next press, which fires; half a second after that "RELEASE TO JUMP"
// shows, and the release after it completes the tutorial. A press before "HOLD TO SWING" shows
// fires and cancels that tip (the world does not freeze mid-swing), and a finger still down when
// it is due answers it at once. "RELEASE TO JUMP" is never cancelled: a press while it waits fires as any
// other. A tip due after control is lost (a death, the finisher) does nothing.
class FirstRunTutorial {
 public:
  explicit FirstRunTutorial(PlayerCore& core) : core_(core) {}

  // A press of the run, once the tip box is dismissed: the swing tip still waiting to show is no
  // longer needed.
  void Pressed();
  // Whether the press fires the hook, after the climber has started; starts the tips it brings.
  bool PressFires();
  // A release of the run, after the hook let go.
  void Released();

 private:
  bool Required() const;
  engine::Routine DelayedSwingTutorial();
  engine::Routine DelayedReleaseTutorial();

  PlayerCore& core_;
  bool _swingTutorialFired = false;
  bool _releaseTutorialFired = false;
  engine::Coroutine _pendingSwingTip;  // the swing tip's routine, while it waits to show
};

}  // namespace Varko::Player
