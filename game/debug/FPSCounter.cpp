#include "game/debug/FPSCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "game/core/StringFormat.h"
#include "game/debug/ReadoutStyle.h"

namespace TAK::Main::DebugTools {

bool FPSCounter::fpsCoutnerCreated = false;

void FPSCounter::Awake() {
  fpsCounterEnabled = true;
  if (fpsCoutnerCreated) {
    engine::Destroy(this);
    return;
  }
  owner_ = true;
  fpsCoutnerCreated = true;
  StartCoroutine(Measure());
  engine::DontDestroyOnLoad(&gameObject());
}

void FPSCounter::OnDestroy() {
  // The process may make a counter again once this one is gone.
  if (owner_) fpsCoutnerCreated = false;
}

void FPSCounter::Update() { ++framesCounter; }

engine::Routine FPSCounter::Measure() {
  for (;;) {
    const float now = engine::Time::UnscaledNow();
    // The first measurement can come at time 0: no time has passed, so no rate yet.
    const float elapsed = now - startTime;
    fpsValue = elapsed > 0.0f ? static_cast<float>(framesCounter) / elapsed : 0.0f;
    framesCounter = 0;
    startTime = now;
    co_await engine::WaitForSeconds{1.0f};
  }
}

void FPSCounter::OnGUI() {
  if (!fpsCounterEnabled) return;
  if (!textGUIStyle) {
    const float h = ReadoutUnit();
    textRect = engine::Rect(0.25f * static_cast<float>(engine::Screen::Width()) - h, 0, 2 * h, h);
    textGUIStyle = ReadoutStyle(static_cast<int>(std::floor(0.6f * h)), engine::TextAnchor::MiddleCenter);
  }
  engine::GUI::Label(textRect, Common::StringFormat::Format("{0:F2}", fpsValue), *textGUIStyle);
}

}  // namespace TAK::Main::DebugTools
