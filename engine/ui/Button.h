#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/ButtonClickedEvent.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// Tints of a button's target graphic per state.
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A clickable control: a press and release on it raise onClick while it is interactable. Its
// target graphic (by default a graphic on the same object) is tinted while pressed or disabled.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  ButtonClickedEvent& onClick() { return onClick_; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v);
  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  bool IsPressed() const { return pressed_; }
  // Active, enabled and interactable: a click would do something.
  bool IsInteractable() const;

  // Clicks the button without a pointer (input scripts, keyboard); false when it cannot be clicked.
  bool Press();
  // Raised at every click of any button, before its own onClick (a click's sound, say).
  static Event<Button&>& OnAnyClick();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateTint();

  ButtonClickedEvent onClick_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool targetSet_ = false;
  Ref<Graphic> target_;
  ColorBlock colors_;
};

}  // namespace engine
