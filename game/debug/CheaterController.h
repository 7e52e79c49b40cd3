#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace TAK::Main::DebugTools {

// Gives every scene that has a UI canvas its own cheat panel.
class CheaterController : public engine::Behaviour {
 public:
  static constexpr const char* kPanelTemplatePath = "Cheater";

  // The panel under the scene's CanvasIdentifier; nothing without the template or the canvas.
  void CreatePanel();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(const std::string& sceneName);
  bool subscribed_ = false;
};

}  // namespace TAK::Main::DebugTools
