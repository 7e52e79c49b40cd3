#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/gui/GUIStyle.h"
#include "engine/ui/Rect.h"

namespace TAK::Main::DebugTools {

// The frame-rate readout of test builds, measured once a second of game time. One per process:
// a second counter removes itself.
class FPSCounter : public engine::Behaviour {
 public:
  int framesCounter = 0;
  float startTime = 0.0f;
  float fpsValue = 0.0f;
  engine::Rect textRect;
  std::optional<engine::GUIStyle> textGUIStyle;  // made on the first draw
  static bool fpsCoutnerCreated;
  bool fpsCounterEnabled = false;

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  engine::Routine Measure();
  bool owner_ = false;  // this counter set fpsCoutnerCreated
};

}  // namespace TAK::Main::DebugTools
