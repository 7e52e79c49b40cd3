#pragma once

namespace content {

// The reward coin that the win window sends to the HUD's coin icon.
inline constexpr const char* kFlyingCoinTemplatePath = "UI/FlyingCoin";

void RegisterFlyingCoinTemplate();

}  // namespace content
