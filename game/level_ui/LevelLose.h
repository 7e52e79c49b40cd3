#pragma once

#include <utility>

#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"

namespace engine {
class Animator;
}

namespace Varko::UI {

// The window shown when a level is lost; it waits for one dismissal. The scene reload removes it.
// A modal window that shows itself with its animator.
class LevelLose : public TAK::ModalWindow {
 public:
  static constexpr const char* kAppear = "Appear";

  engine::Ref<engine::Animator> ownAnim;  // authored in the scene

  // Plays the appear animation; the first dismissal calls `close`.
  void Open(TAK::Action close) override;
  void ShowWindow(TAK::Action onDismiss) { Open(std::move(onDismiss)); }
  // The window's button: the callback runs once, later presses do nothing.
  void Dismiss();

 private:
  TAK::Action _onDismiss;
};

}  // namespace Varko::UI
