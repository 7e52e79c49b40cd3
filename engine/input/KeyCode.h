#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode {
  None, Escape, Space, Return, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  BackQuote,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Lower-case names as written in input scripts: "escape", "space", "a", "1", "f11", ...
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

}  // namespace engine
