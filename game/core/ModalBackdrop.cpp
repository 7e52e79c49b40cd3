/*
 * Claims the pointer for the UI on each press it receives.
 */
#include "game/core/ModalBackdrop.h"

#include "engine/input/Input.h"

namespace TAK {

void ModalBackdrop::OnPointerDown(engine::PointerEventData&) { engine::Input::ClaimPointer(); }

}  // namespace TAK
