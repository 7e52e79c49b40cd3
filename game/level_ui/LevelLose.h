#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Action.h"

namespace engine {
class Animator;
}

namespace Varko::UI {

// The window shown when a level is lost; it waits for one dismissal. The scene reload removes it.
class LevelLose : public engine::Behaviour {
 public:
  static constexpr const char* kAppear = "Appear";

  engine::Ref<engine::Animator> ownAnim;  // authored in the scene

  void ShowWindow(TAK::Action onDismiss);
  // The window's button: the callback runs once, later presses do nothing.
  void Dismiss();

 private:
  TAK::Action _onDismiss;
};

}  // namespace Varko::UI
