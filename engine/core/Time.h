#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Now() is game time, which the time scale stretches; UnscaledNow() and
// RealtimeSinceStartup() are not scaled. Inside fixed steps DeltaTime() is FixedDeltaTime().
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float Now();
  static float UnscaledNow();
  static float RealtimeSinceStartup();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
  // The same clocks at full precision, for timers that must not drift in long runs.
  static double NowExact();
  static double RealtimeExact();
  static bool InFixedStep();

  // The longest scaled frame that counts; a longer stall is cut to it.
  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

 private:
  friend class Runtime;
  // Starts a frame of `unscaled` seconds; returns the scaled frame time.
  static float BeginFrame(float unscaled);
  static void SetInFixedStep(bool inFixed);
};

}  // namespace engine
