#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

// Lists the values of an enumeration once, at namespace scope in the enumeration's own namespace,
// so TAKUtilities::GetEnumAsArray can return them:
//
//   enum class StateLoader { Preload, GDPR };
//   TAK_ENUM_VALUES(StateLoader, Preload, GDPR)
#define TAK_ENUM_VALUES(Type, ...)                      \
  [[maybe_unused]] constexpr auto TakEnumValues(Type) { \
    using enum Type;                                    \
    return std::array{__VA_ARGS__};                     \
  }

namespace TAK::Common {

// Small helpers shared by the framework; class-level only.
class TAKUtilities {
 public:
  TAKUtilities() = delete;

  // The number as text with thousands groups: numbers up to 9999 (and every negative number) stay
  // plain; larger ones are grouped in threes from the right, the leading value included
  // (1000000 with "," gives "1,000,000").
  static std::string GetGivenValue(int count, const std::string& separator);

  // (screen width, screen height) in pixels.
  static engine::Vector2 GetGameSize();

  // Every value of the enumeration T (declared with TAK_ENUM_VALUES), in ascending order of value.
  template <class T>
  static std::vector<T> GetEnumAsArray() {
    const auto values = TakEnumValues(T{});
    std::vector<T> out(values.begin(), values.end());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The screen point `position` in the local coordinates of the parent of `invoker` (which must
  // be a rectangle transform), as the main camera sees it, multiplied by the scale factor set on
  // the scene's first canvas scaler. On a screen-overlay canvas (or without a main camera) the
  // screen point is taken as it stands; on a world-space canvas the camera's ray through the point
  // is met with the parent's plane.
  static engine::Vector2 GetCanvasPoint(const engine::RectTransform& invoker, engine::Vector2 position);

  static engine::Vector2 FullDefaultSizeScreen() { return {5.6f, 10.0f}; }

  // A square screen is neither.
  static bool IsPortrait();
  static bool IsLandscape();
};

}  // namespace TAK::Common
