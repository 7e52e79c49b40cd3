#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr int kMostPassesPerAdvance = 100;
constexpr double kExactFloatCount = 16777216.0;  // 2^24
constexpr double kFloatMax = std::numeric_limits<float>::max();

// std::fmod(t, d) for a time t of 0 or more, to the bit, without the library call for the few
// passes a loop usually has: with fewer than 2^24 passes t - n d is exact in doubles.
float LoopTime(float t, float d) {
  if (t < d && t >= 0.0f) return t;
  const double q = std::floor(static_cast<double>(t) / static_cast<double>(d));
  if (!(t >= 0.0f) || !(q < kExactFloatCount)) return std::fmod(t, d);
  // The quotient rounded may be one off either way.
  double r = static_cast<double>(t) - q * static_cast<double>(d);
  if (r < 0.0) r += static_cast<double>(d);
  else if (r >= static_cast<double>(d)) r -= static_cast<double>(d);
  return static_cast<float>(r);
}

}  // namespace

Animator::~Animator() {
  if (auto* system = Runtime::TryGetSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::OnEnable() { Runtime::GetSystem<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
  Rouse();
  if (auto* system = Runtime::TryGetSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Rouse() const {
  if (!asleep_) return;
  // Waking changes no state anyone sees: the time it catches up on is the time it has.
  if (auto* system = Runtime::TryGetSystem<AnimatorSystem>()) system->Wake(const_cast<Animator&>(*this));
}

bool Animator::Settled() const {
  if (!controller_ || state_ < 0 || !controller_->States()[static_cast<size_t>(state_)].events.empty()) return false;
  for (const size_t n : controller_->TransitionsFrom(state_)) {
    const AnimatorTransition* t = &controller_->Transitions()[n];
    const bool met = std::all_of(t->conditions.begin(), t->conditions.end(),
                                 [&](const auto& c) { return parameters_[static_cast<size_t>(c.first)] == c.second; });
    if (met) return false;
  }
  return true;
}

void Animator::AdvanceAsleep(float seconds) {
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  const float step = std::max(seconds, 0.0f) * speed_ * s.speed;
  time_ = std::isnan(step) ? time_ : std::min(time_ + step, std::numeric_limits<float>::max());
  fresh_ = false;
  posesBehind_ = true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Rouse();
  controller_ = std::move(controller);
  parameters_.clear();
  transitionsIdle_ = false;
  state_ = -1;
  posesBehind_ = false;
  bindings_.clear();
  if (!controller_) return;
  for (const auto& [name, value] : controller_->Parameters()) parameters_.push_back(value);
  // Room for the largest state's bindings, so entering a state later allocates nothing.
  size_t tracks = 0;
  for (const AnimatorState& st : controller_->States()) tracks = std::max(tracks, st.tracks.size());
  bindings_.reserve(tracks);
  Enter(controller_->DefaultState(), 0.0f);
}

void Animator::SetBool(std::string_view name, bool value) {
  Rouse();
  const int i = controller_ ? controller_->ParameterIndex(name) : -1;
  if (i < 0) {
    Debug::LogWarning("Animator on " + gameObject().Name() + ": parameter '" + std::string(name) + "' does not exist");
    return;
  }
  parameters_[static_cast<size_t>(i)] = value;
  transitionsIdle_ = false;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = controller_ ? controller_->ParameterIndex(name) : -1;
  if (i < 0) {
    Debug::LogWarning("Animator on " + gameObject().Name() + ": parameter '" + std::string(name) + "' does not exist");
    return false;
  }
  return parameters_[static_cast<size_t>(i)];
}

void Animator::Play(std::string_view state, float normalizedTime) {
  Rouse();
  const int i = controller_ ? controller_->StateIndex(state) : -1;
  if (i < 0) {
    Debug::LogWarning("Animator on " + gameObject().Name() + ": state '" + std::string(state) + "' does not exist");
    return;
  }
  if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
    if (i == state_) return;
    normalizedTime = 0.0f;
  }
  Enter(i, std::max(normalizedTime, 0.0f));
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return state_ >= 0 ? controller_->States()[static_cast<size_t>(state_)].name : none;
}

float Animator::NormalizedTime() const {
  Rouse();
  return state_ >= 0 ? time_ / controller_->States()[static_cast<size_t>(state_)].duration : 0.0f;
}

void Animator::Enter(int state, float normalizedTime) {
  // The state left behind had its tracks sampled at its last advance; a state passed far away
  // leaves them as that sample would have.
  if (posesBehind_ && state_ >= 0) CatchUp();
  state_ = state;
  time_ = normalizedTime * controller_->States()[static_cast<size_t>(state)].duration;
  fresh_ = true;
  transitionsIdle_ = false;
  ++entries_;
  bound_ = false;  // bound at the next advance, once a builder has made the objects below
}

void Animator::Bind() {
  bound_ = true;
  bindings_.clear();
  allConstant_ = true;
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  for (const AnimationTrack& track : s.tracks) {
    Binding b;
    Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!t) {
      Warn("no object '" + track.path + "' for a track of state '" + s.name + "'");
    } else {
      b.transform = Ref<Transform>(t);
      if (track.property == AnimatedProperty::Color || track.property == AnimatedProperty::Alpha) {
        b.color = Ref<ColorTarget>(t->gameObject().GetComponent<ColorTarget>());
        if (!b.color) Warn("'" + t->gameObject().Name() + "' has no colour for a track of state '" + s.name + "'");
      }
    }
    b.property = track.property;
    // One key (or none) is one value at any time, to the bit.
    b.constant = track.keys.size() <= 1;
    if (b.constant) {
      b.value = track.Sample(0.0f);
      if (track.property == AnimatedProperty::LocalRotation) b.rotation = Quaternion::Euler(b.value[0], b.value[1], b.value[2]);
    }
    allConstant_ = allConstant_ && b.constant;
    bindings_.push_back(std::move(b));
  }
}

bool Animator::TakeTransition() {
  if (transitionsIdle_) return false;
  bool timed = false;
  for (const size_t n : controller_->TransitionsFrom(state_)) {
    const AnimatorTransition* t = &controller_->Transitions()[n];
    timed = timed || t->exitTime.has_value();
    const bool met = std::all_of(t->conditions.begin(), t->conditions.end(),
                                 [&](const auto& c) { return parameters_[static_cast<size_t>(c.first)] == c.second; });
    if (!met || (t->exitTime && NormalizedTime() < *t->exitTime)) continue;
    Enter(t->to, 0.0f);
    return true;
  }
  // None can be taken until a parameter or the state changes, unless one waits for a time.
  transitionsIdle_ = !timed;
  return false;
}

void Animator::CatchUp() {
  posesBehind_ = false;
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  if (!bound_) Bind();
  SampleNow(s);
}

void Animator::SampleNow(const AnimatorState& s) {
  // Tracks that hold one value are written the same at any time.
  const float at = allConstant_ ? 0.0f : s.loop ? LoopTime(time_, s.duration) : std::min(time_, s.duration);
  Sample(s, at);
}

void Animator::Advance(float seconds, bool far) {
  Rouse();
  if (!controller_ || state_ < 0) return;
  TakeTransition();
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  const float from = time_;
  // Kept finite whatever the speeds: an infinite time would sample and fire at no time at all.
  const float step = std::max(seconds, 0.0f) * speed_ * s.speed;
  time_ = std::isnan(step) ? time_ : std::min(time_ + step, std::numeric_limits<float>::max());
  const bool fromIncluded = fresh_;
  fresh_ = false;
  // Nothing lies between the last advance's end and the first event after it.
  const bool quiet = s.events.empty() || (!fromIncluded && quietEntries_ == entries_ && time_ < quietUntil_);
  // Between events nothing but the poses depends on sampling, and nobody near looks at those; an
  // event's handlers see the poses of its time.
  if (far && quiet) {
    posesBehind_ = true;
    return;
  }
  if (!bound_) Bind();
  posesBehind_ = false;
  SampleNow(s);
  if (!IsActiveAndEnabled() || quiet) return;
  const uint64_t entries = entries_;
  FireEvents(s, from, time_, fromIncluded);
  if (!IsAlive() || entries != entries_) return;
  quietEntries_ = entries_;
  quietUntil_ = NextEventAfter(s, time_);
}

float Animator::NextEventAfter(const AnimatorState& state, float t) const {
  // FireEvents looks at the passes from the one its start lies in, and an event's time grows with
  // its pass but for rounding at a pass's ends: the three passes from t's hold the first one.
  const double k0 = state.loop ? std::floor(static_cast<double>(t) / state.duration) : 0.0;
  const int passes = state.loop ? 3 : 1;
  if (!(k0 + passes < kExactFloatCount)) return -std::numeric_limits<float>::infinity();
  float next = std::numeric_limits<float>::infinity();
  for (int pass = 0; pass < passes; ++pass) {
    const auto k = static_cast<float>(k0 + pass);
    for (const AnimationEvent& e : state.events) {
      const float at = e.time + k * state.duration;
      if (at > t) next = std::min(next, at);
    }
  }
  return next;
}

void Animator::Sample(const AnimatorState& state, float time) {
  for (size_t i = 0; i < bindings_.size() && i < state.tracks.size(); ++i) {
    const Binding& b = bindings_[i];
    Transform* t = b.transform.Get();
    if (!t) continue;
    const auto v = b.constant ? b.value : state.tracks[i].Sample(time);
    switch (b.property) {
      case AnimatedProperty::LocalPosition:
      case AnimatedProperty::LocalScale: {
        const Vector3 value{v[0], v[1], v[2]};
        const bool position = b.property == AnimatedProperty::LocalPosition;
        if ((position ? t->LocalPosition() : t->LocalScale()) == value) break;
        if (position) t->SetLocalPosition(value);
        else t->SetLocalScale(value);
        break;
      }
      case AnimatedProperty::LocalRotation: {
        const Quaternion value = b.constant ? b.rotation : Quaternion::Euler(v[0], v[1], v[2]);
        if (!(t->LocalRotation() == value)) t->SetLocalRotation(value);
        break;
      }
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha: {
        ColorTarget* target = b.color.Get();
        if (!target) break;
        const Color now = target->Color();
        const Color value = b.property == AnimatedProperty::Color ? Color{v[0], v[1], v[2], v[3]} : now.WithAlpha(v[0]);
        if (!(now == value)) target->SetColor(value);
        break;
      }
      case AnimatedProperty::Active: {
        const bool active = v[0] > 0.5f;
        if (t->gameObject().ActiveSelf() != active) t->gameObject().SetActive(active);
        break;
      }
    }
  }
}

void Animator::FireEvents(const AnimatorState& state, float from, float to, bool fromIncluded) {
  if (state.events.empty() || to < from) return;
  const double d = state.duration;
  // Passes over the events: pass k covers [k d, (k + 1) d]; a state that does not loop has one.
  // Counted in doubles: a long run's pass numbers need not fit an integer.
  double first = 0.0;
  int passes = 1;
  if (state.loop) {
    const double last = std::floor(to / d);
    first = std::max(std::floor(from / d), last - (kMostPassesPerAdvance - 1));
    passes = static_cast<int>(std::clamp(last - first + 1.0, 0.0, static_cast<double>(kMostPassesPerAdvance)));
  }
  const uint64_t entries = entries_;
  for (int pass = 0; pass < passes; ++pass) {
    const double k = first + pass;
    for (const AnimationEvent& e : state.events) {
      // In floats as the state's time is, while a float still counts the passes exactly.
      const float at = k < kExactFloatCount ? e.time + static_cast<float>(k) * state.duration
                                            : static_cast<float>(std::min(e.time + k * d, kFloatMax));
      const bool after = fromIncluded ? at >= from : at > from;
      if (!after || at > to) continue;
      Send(e.function, e.functionId);
      // A handler may switch the animator off or start another state: the rest is not due then.
      if (!IsAlive() || !IsActiveAndEnabled() || entries != entries_) return;
    }
  }
}

void Animator::Send(const std::string& function, int functionId) {
  // Handlers may add or remove components: the call list is taken first, the usual few of them
  // without an allocation.
  constexpr size_t kFew = 4;
  std::array<Ref<AnimationEventReceiver>, kFew> few;
  size_t count = 0;
  std::vector<Ref<AnimationEventReceiver>> more;
  for (const auto& c : gameObject().Components()) {
    if (!c->IsAlive()) continue;
    auto* r = CachedCast<AnimationEventReceiver>(c.get());
    if (!r) continue;
    if (count < kFew) few[count] = Ref<AnimationEventReceiver>(r);
    else more.emplace_back(r);
    ++count;
  }
  if (count == 0) {
    Warn("no receiver for the animation event '" + function + "'");
    return;
  }
  auto send = [&](const Ref<AnimationEventReceiver>& r) {
    if (r) Guarded([&] { r->OnAnimationEventId(functionId, function); });
  };
  for (size_t i = 0; i < std::min(count, kFew); ++i) send(few[i]);
  for (const auto& r : more) send(r);
}

void Animator::Warn(const std::string& message) {
  if (!warned_.insert(message).second) return;
  Debug::LogWarning("Animator on " + gameObject().Name() + ": " + message);
}

}  // namespace engine
