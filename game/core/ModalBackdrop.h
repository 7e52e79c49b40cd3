#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace TAK {

// On a modal window (or the set of them): a press that lands on it or anything under it that is
// not a button (its backdrop, its panel, its text) is the UI's alone, so the game beneath an open
// window never sees it. Buttons claim their own presses; a hidden window takes none.
class ModalBackdrop : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace TAK
