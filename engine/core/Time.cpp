/*
 * Advances the clocks in BeginFrame and answers the getters from one Clock, which lasts until the
 * next reset. Totals are summed in double and mostly handed out as float. A fixed step leaves the
 * totals alone and changes only which delta DeltaTime returns.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/ResetList.h"

namespace engine {
namespace {

struct Clock {
  double now = 0.0;
  double unscaledNow = 0.0;
  double realtime = 0.0;
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float fixedDelta = 0.02f;
  float scale = 1.0f;
  int64_t frames = 0;
  bool inFixed = false;
};

Clock& C() { return KeptUntilReset<Clock>(); }

}  // namespace

float Time::DeltaTime() { return C().inFixed ? C().fixedDelta : C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
float Time::Now() { return static_cast<float>(C().now); }
float Time::UnscaledNow() { return static_cast<float>(C().unscaledNow); }
float Time::RealtimeSinceStartup() { return static_cast<float>(C().realtime); }
float Time::FixedDeltaTime() { return C().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { C().fixedDelta = std::max(seconds, 0.0001f); }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(scale, 0.0f); }
int64_t Time::FrameCount() { return C().frames; }
double Time::NowExact() { return C().now; }
double Time::RealtimeExact() { return C().realtime; }
bool Time::InFixedStep() { return C().inFixed; }

float Time::BeginFrame(float unscaled) {
  Clock& c = C();
  c.frames++;
  c.unscaledDelta = std::max(unscaled, 0.0f);
  // The cap comes after scaling and limits game time only: a one-second stall at scale 1 adds 1/3
  // to now, but a full 1 to unscaledNow and realtime.
  c.delta = std::min(c.unscaledDelta * c.scale, MaximumDeltaTime);
  c.now += c.delta;
  c.unscaledNow += c.unscaledDelta;
  c.realtime += c.unscaledDelta;
  return c.delta;
}

void Time::SetInFixedStep(bool inFixed) { C().inFixed = inFixed; }

}  // namespace engine
