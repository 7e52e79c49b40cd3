/*
 * Keeps a button's pressed and interactable state, shows it as a tint on the target graphic, and
 * raises the click events. Pointer clicks and scripted ones both go through Press, and state
 * changes end in UpdateTint.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetList.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
  // A target chosen before Awake is kept, even if it was set to null.
  if (!targetSet_) target_ = GetComponent<Graphic>();
  UpdateTint();
}

void Button::OnEnable() { UpdateTint(); }

void Button::OnDisable() {
  // A button disabled while held would otherwise still count as pressed when enabled again.
  pressed_ = false;
  UpdateTint();
}

void Button::SetInteractable(bool v) {
  interactable_ = v;
  if (!v) pressed_ = false;
  UpdateTint();
}

void Button::SetTargetGraphic(Graphic* g) {
  // The old graphic gets its neutral tint back, as UpdateTint no longer reaches it.
  if (Graphic* old = target_.Get(); old && old != g) old->SetTint(Color::white());
  target_ = g;
  targetSet_ = true;
  UpdateTint();
}

void Button::SetColors(const ColorBlock& c) {
  colors_ = c;
  UpdateTint();
}

bool Button::IsInteractable() const { return interactable_ && IsAlive() && IsActiveAndEnabled(); }

namespace {
struct AnyClick {
  Event<Button&> event;
};
}  // namespace

Event<Button&>& Button::OnAnyClick() { return KeptUntilReset<AnyClick>().event; }

bool Button::Press() {
  // Checked once, before either event, so a listener of the first that turns the button off does
  // not stop the second.
  if (!IsInteractable()) return false;
  OnAnyClick().Raise(*this);
  onClick_.Invoke();
  return true;
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::UpdateTint() {
  Graphic* g = target_.Get();
  if (!g) return;
  // Disabled wins over pressed.
  if (!interactable_) g->SetTint(colors_.disabledColor);
  else if (pressed_) g->SetTint(colors_.pressedColor);
  else g->SetTint(colors_.normalColor);
}

}  // namespace engine
