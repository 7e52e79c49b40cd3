#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Varko::UI {

// The window shown when a level is lost; it waits for one dismissal. The scene reload removes it.
// A modal window that shows itself with its animator. Its animator lets the hit read for a moment
// before the window appears; the loss itself is booked when it happens. The window says how far
// along the course the run got.
class LevelLose : public TAK::ModalWindow {
 public:
  static constexpr const char* kAppear = "Appear";

  engine::Ref<engine::Animator> ownAnim;  // authored in the scene
  engine::Ref<engine::Text> progressText;  // "72 %"

  // The share of the course the run covered, 0 to 1, shown as a whole percentage.
  void SetProgress(float share);
  static std::string ProgressLabel(float share);
  // Plays the appear animation; the first dismissal calls `close`.
  void Open(TAK::Action close) override;
  void ShowWindow(TAK::Action onDismiss) { Open(std::move(onDismiss)); }
  // The window's button: the callback runs once, later presses do nothing.
  void Dismiss();

 private:
  TAK::Action _onDismiss;
};

}  // namespace Varko::UI
