#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Varko::UI {

// The tutorial's tip box; its animator shows and hides it through the bool "Appear".
class TutorialVisuals : public engine::Behaviour {
 public:
  static constexpr const char* kAppear = "Appear";

  // Authored in the scene.
  engine::Ref<engine::Animator> ownAnim;
  engine::Ref<engine::Text> ownTutorial;

  // Replaces the text and shows the box.
  void SetTip(const std::string& tip);
  void DismissTutorial();
};

}  // namespace Varko::UI
