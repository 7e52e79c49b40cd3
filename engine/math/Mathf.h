/*
 * Collects stateless scalar functions for clamping, interpolation, rounding, comparison and
 * angles. Sin, Cos and Atan2 work in radians, DeltaAngle and LerpAngle in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the game engine conventions the game code relies on.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float, not the rounding step near 1 that FLT_EPSILON gives.
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // Clamped to [0, 1] like the engine's Lerp; LerpUnclamped does not clamp.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends would divide by zero, so they give 0. The ends may be reversed: a = 10, b = 0, v =
  // 4 gives -6 / -10 = 0.6.
  static float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
  }
  // The sign of 0 is +1.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Abs(float v) { return std::fabs(v); }
  static float Min(float a, float b) { return std::min(a, b); }
  static float Max(float a, float b) { return std::max(a, b); }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Returns target itself once within reach, so repeated steps do not overshoot: from 0 to 10 by 4
  // goes 4, 8, 10.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // The tolerance grows with the larger magnitude; the Epsilon floor keeps it above zero, so that
  // 0 matches 0 under the strict comparison.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // Shortest difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    // fmod keeps the sign, so from 10 to 350 gives 340, which becomes -20 below.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  // With length 3, t = 4 gives m = 4 and a result of 2. A length of 0 gives NaN.
  static float PingPong(float t, float length) {
    float m = std::fmod(std::fabs(t), length * 2.0f);
    return length - std::fabs(m - length);
  }
};

}  // namespace engine
