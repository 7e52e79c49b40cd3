#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/Action.h"

namespace TAK {

// One shape for every modal window (consent, forced update, rate-us, the level's results). The
// window owns its outcome: what its buttons record or open, and when it is done. Whoever shows it
// only shows and hides it:
//   presenter -> window   Open(close): wire the buttons for this showing;
//   window -> presenter   close(): the outcome is settled; the presenter hides the window and
//                         then runs its own callback. A window that never closes never calls it.
// The window set's windows are presented by WindowLoader::Present (a pop over a backdrop); the
// result windows show and hide themselves with their animators, and their callers pass the
// callback straight in.
class ModalWindow : public engine::Behaviour {
 public:
  virtual void Open(Action close) = 0;
};

}  // namespace TAK
