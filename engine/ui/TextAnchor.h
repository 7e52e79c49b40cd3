#pragma once

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0 top, 0.5 middle, 1 bottom.
constexpr float VerticalFraction(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

}  // namespace engine
