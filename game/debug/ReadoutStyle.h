#pragma once

#include "engine/gui/GUIStyle.h"

namespace TAK::Main::DebugTools {

// The size unit of the frame-rate and version readouts: 7.5 % of the screen's shorter side, in
// pixels.
float ReadoutUnit();
// The readouts' bold label style in their red (the channel far above 1, as the readouts always
// were: it saturates to full red).
engine::GUIStyle ReadoutStyle(int fontSize, engine::TextAnchor alignment);

}  // namespace TAK::Main::DebugTools
