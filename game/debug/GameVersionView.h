#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/gui/GUIStyle.h"
#include "engine/ui/Rect.h"

namespace TAK::Main::DebugTools {

// The build's version text in the bottom-right corner of test builds.
class GameVersionView : public engine::Behaviour {
 public:
  engine::Rect textRect;
  std::optional<engine::GUIStyle> textGUIStyle;  // made on the first draw

  void Start() override;
  void OnGUI() override;

 private:
  bool _isEnabled = false;
  std::string text_;  // the version as drawn, filled with the style on the first draw
};

}  // namespace TAK::Main::DebugTools
