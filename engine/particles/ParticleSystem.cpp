#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSimulator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ParticleSystem::~ParticleSystem() {
  if (auto* simulator = Runtime::TryGetSystem<ParticleSimulator>()) simulator->Remove(*this);
}

void ParticleSystem::OnEnable() {
  Settle();
  Runtime::GetSystem<ParticleSimulator>().Add(*this);
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  // What a system being destroyed owes is never read.
  if (IsBeingDestroyed()) {
    DropOwed();
  }
  Settle();
  if (auto* simulator = Runtime::TryGetSystem<ParticleSimulator>()) simulator->Remove(*this);
  Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  Settle();
  seed_ = seed;
  random_.seed(seed);
}

void ParticleSystem::Play() {
  Settle();
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  owed_ = 0.0f;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  Settle();
  playing_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

bool ParticleSystem::IsEmitting() const {
  Settle();
  return playing_ && (loop_ || time_ < duration_);
}

void ParticleSystem::Emit(int count) {
  Settle();
  const size_t room = std::min<size_t>(particles_.size() + static_cast<size_t>(std::max(count, 0)), static_cast<size_t>(maxParticles_));
  if (particles_.capacity() < room) particles_.reserve(room);
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
  Settle();
  bursts_ = std::move(bursts);
  // Room for a cycle's bursts is made now, not in the frame they go off.
  size_t burst = 0;
  for (const Burst& b : bursts_) burst += static_cast<size_t>(std::max(b.count, 0));
  particles_.reserve(std::min(burst, static_cast<size_t>(maxParticles_)));
}

float ParticleSystem::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles_) return;
  const float around = Uniform(0.0f, 2.0f * Mathf::PI);
  const float reach = shapeRadius_ * std::sqrt(Uniform(0.0f, 1.0f));
  const float tilt = Uniform(0.0f, shapeAngle_) * Mathf::Deg2Rad;
  const Vector3 from{reach * std::cos(around), reach * std::sin(around), 0.0f};
  const Vector3 direction{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
  Particle p;
  if (space_ == ParticleSystemSimulationSpace::World) {
    // As Transform::TransformPoint and TransformDirection work it out, from the pose of the frame.
    const WorldPose& w = emitPose_ ? *emitPose_ : transform().WorldPose();
    p.position = w.position + w.rotation * Vector3::Scale(w.scale, from);
    p.velocity = (w.rotation * direction) * startSpeed_;
  } else {
    p.position = from;
    p.velocity = direction * startSpeed_;
  }
  p.lifetime = startLifetime_;
  p.startColor = p.color = startColor_;
  p.startSize = p.size = startSize_;
  particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return space_ == ParticleSystemSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

template <class Gravity>
void ParticleSystem::Step(float seconds, Gravity&& worldGravity) {
  std::erase_if(particles_, [seconds](Particle& p) {
    p.age += seconds;
    return p.age >= p.lifetime;
  });
  Vector3 gravity;
  if (gravityModifier_ != 0.0f && !particles_.empty()) {
    gravity = worldGravity() * gravityModifier_;
    if (space_ == ParticleSystemSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  }
  for (Particle& p : particles_) {
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    const float t = p.age / p.lifetime;
    p.color = p.startColor * Color::Lerp(Color::white(), colorOverLifetime_, t);
    p.size = p.startSize * Mathf::Lerp(1.0f, sizeOverLifetime_, t);
  }
  EmitFor(seconds);
}

void ParticleSystem::EmitFor(float seconds) {
  if (!playing_) return;
  // Emission, cycle by cycle; a burst fires as the cycle's time passes it.
  float left = seconds;
  while (left > 0.0f && playing_ && (loop_ || time_ < duration_)) {
    const float span = std::min(left, duration_ - time_);
    owed_ += rate_ * span;
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    Emit(whole);
    for (const Burst& b : bursts_) {
      if (b.time >= time_ && b.time < time_ + span) Emit(b.count);
    }
    time_ += span;
    left -= span;
    if (time_ >= duration_ && loop_) time_ = 0.0f;
  }
  if (!loop_ && time_ >= duration_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  Settle();
  Step(seconds, [] { return Physics::Gravity(); });
}

bool ParticleSystem::Emitting() const { return playing_ && (loop_ || time_ < duration_); }

bool ParticleSystem::MayOwe() const {
  // In local space gravity is turned by where the system is, frame by frame; in world space only
  // the emission looks at it, from the pose kept with the frame.
  const bool local = space_ == ParticleSystemSimulationSpace::Local;
  return (!local || gravityModifier_ == 0.0f) && (Emitting() || !particles_.empty());
}

Vector3 FrameGravity::Get() {
  if (!gravity_) gravity_ = Physics::Gravity();
  return *gravity_;
}

bool FrameGravity::Known() {
  if (!gravity_) {
    if (const auto* world = Runtime::TryGetSystem<PhysicsWorld>()) gravity_ = world->Gravity();
  }
  return gravity_.has_value();
}

void ParticleSystem::Pass(float seconds, FrameGravity& gravity) {
  if (seconds <= 0.0f) return;
  // Owed frames leave MayOwe as it is: anything that could change it settles them first. Gravity
  // is read without making a physics world that the frame itself might not have made.
  if (!MayOwe() || (gravityModifier_ != 0.0f && !gravity.Known())) {
    Settle();
    Step(seconds, [&] { return gravity.Get(); });
    return;
  }
  const bool emitting = Emitting();
  if (behindSeconds_.empty()) {
    // Worked out once the emission has ended or the particles have died, whichever this span
    // waits for (any moment would give the same): the frames after that keep less, or nothing.
    payAfter_ = std::numeric_limits<float>::infinity();
    if (emitting && !loop_) payAfter_ = duration_ - time_;
    if (!emitting) {
      payAfter_ = 0.0f;
      for (const Particle& p : particles_) payAfter_ = std::max(payAfter_, p.lifetime - p.age);
    }
    owedSeconds_ = 0.0f;
    Borrow();
    // Room for the span at once, kept for the next: owing allocates nothing frame by frame.
    const float frames = std::ceil(payAfter_ / seconds) + 2.0f;
    const size_t room = frames < static_cast<float>(kMostOwed) ? static_cast<size_t>(frames) : kMostOwed;
    behindSeconds_.reserve(room);
    if (gravityModifier_ != 0.0f) behindGravity_.reserve(room);
    if (emitting && space_ == ParticleSystemSimulationSpace::World) behindPoses_.reserve(room);
  }
  behindEmits_ = behindEmits_ || emitting;
  owedSeconds_ += seconds;
  behindSeconds_.push_back(seconds);
  if (gravityModifier_ != 0.0f) behindGravity_.push_back(gravity.Get());
  // Emitting as it stands: the frames owed can only end an emission, never start one.
  if (emitting && space_ == ParticleSystemSimulationSpace::World) behindPoses_.push_back(transform().WorldPose());
  if (behindSeconds_.size() >= kMostOwed || owedSeconds_ > payAfter_) PayOwed();
}

void ParticleSystem::Borrow() {
  if (behindSeconds_.capacity() != 0) return;
  auto* simulator = Runtime::TryGetSystem<ParticleSimulator>();
  if (!simulator) return;
  ParticleSimulator::OwedRoom room = simulator->Lend();
  behindSeconds_ = std::move(room.seconds);
  behindGravity_ = std::move(room.gravity);
  behindPoses_ = std::move(room.poses);
  movesFrom_ = std::move(room.movesFrom);
}

void ParticleSystem::DropOwed() {
  behindSeconds_.clear();
  behindGravity_.clear();
  behindPoses_.clear();
  behindEmits_ = false;
  // The room goes back for the next system that owes frames.
  if (auto* simulator = Runtime::TryGetSystem<ParticleSimulator>()) {
    simulator->GiveBack({std::move(behindSeconds_), std::move(behindGravity_), std::move(behindPoses_), std::move(movesFrom_)});
    behindSeconds_ = {};
    behindGravity_ = {};
    behindPoses_ = {};
    movesFrom_ = {};
  }
}

void ParticleSystem::PayOwed() {
  // Nothing that the frames call may find them owed still.
  paying_ = true;
  // Particles that all die within frames that emit nothing (each aged as the frames would age it)
  // leave nothing to work out but the end of a finished emission.
  const bool allGone = !behindEmits_ && std::all_of(particles_.begin(), particles_.end(), [&](const Particle& p) {
    float age = p.age;
    for (const float seconds : behindSeconds_) {
      age += seconds;
      if (age >= p.lifetime) return true;
    }
    return false;
  });
  if (allGone) {
    particles_.clear();
    // Not emitting: a playing system is one that does not loop and has emitted for its duration.
    playing_ = false;
  } else {
    Replay();
  }
  DropOwed();
  paying_ = false;
}

void ParticleSystem::Replay() {
  // Frame by frame the particles age, die and are born as Step makes them; a particle's moves
  // touch nothing else, so only those alive at the end are moved, through the frames they lived.
  std::vector<uint32_t>& from = movesFrom_;  // the first frame each particle is owed a move for
  from.assign(particles_.size(), 0);
  const size_t frames = behindSeconds_.size();
  for (size_t k = 0; k < frames; ++k) {
    const float seconds = behindSeconds_[k];
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
      particles_[i].age += seconds;
      if (particles_[i].age >= particles_[i].lifetime) continue;
      particles_[kept] = particles_[i];
      from[kept] = from[i];
      ++kept;
    }
    particles_.resize(kept);
    from.resize(kept);
    emitPose_ = behindPoses_.empty() ? nullptr : &behindPoses_[k];
    EmitFor(seconds);
    emitPose_ = nullptr;
    from.resize(particles_.size(), static_cast<uint32_t>(k + 1));
  }
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (from[i] >= frames) continue;
    for (size_t k = from[i]; k < frames; ++k) {
      const Vector3 gravity = gravityModifier_ != 0.0f ? behindGravity_[k] * gravityModifier_ : Vector3{};
      p.velocity += gravity * behindSeconds_[k];
      p.position += p.velocity * behindSeconds_[k];
    }
    // Colour and size are those of its age at the last frame.
    const float t = p.age / p.lifetime;
    p.color = p.startColor * Color::Lerp(Color::white(), colorOverLifetime_, t);
    p.size = p.startSize * Mathf::Lerp(1.0f, sizeOverLifetime_, t);
  }
}

}  // namespace engine
