#include "game/debug/GameVersionView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gui/GUI.h"
#include "game/core/StringFormat.h"
#include "game/debug/ReadoutStyle.h"
#include "game/services/GlobalSettings.h"

namespace TAK::Main::DebugTools {

void GameVersionView::Start() {
  _isEnabled = true;
  engine::DontDestroyOnLoad(&gameObject());
}

void GameVersionView::OnGUI() {
  if (!_isEnabled) return;
  if (!textGUIStyle) {
    const float h = ReadoutUnit();
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    textRect = engine::Rect(width - 2.5f * h, height - h, 2 * h, h);
    textGUIStyle = ReadoutStyle(static_cast<int>(std::floor(0.45f * h)), engine::TextAnchor::MiddleRight);
    // The version is a format string without arguments: "{{" draws one brace, and text that is
    // not a valid format is drawn as written.
    text_ = Common::StringFormat::Format(Config::GlobalSettings::Instance().Config().Version());
  }
  engine::GUI::Label(textRect, text_, *textGUIStyle);
}

}  // namespace TAK::Main::DebugTools
