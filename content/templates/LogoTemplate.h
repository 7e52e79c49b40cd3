#pragma once

namespace content {

// The boot screen's logo, "TAK/LoaderLogo": the product's mark (the climber hanging from a grab
// ring by its tail) and wordmark over a skyline, with the animator whose state "LogoVunaShow"
// swings it in, and the relay of its events.
inline constexpr const char* kLogoTemplatePath = "TAK/LoaderLogo";
void RegisterLogoTemplate();

}  // namespace content
