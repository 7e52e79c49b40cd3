#pragma once

namespace content {

// The modal windows every scene's screen canvas carries, "TAK/WindowSet": a WindowLoader over a
// full-screen backdrop ("blackout") and the windows "hardUpdateWindow", "gdprWindow" and
// "rateusWindow", made inactive until shown. Put it last on the canvas, so it covers the rest.
inline constexpr const char* kWindowSetTemplatePath = "TAK/WindowSet";
void RegisterWindowSetTemplate();

}  // namespace content
