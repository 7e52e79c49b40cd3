#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSimulator.h"
#include "engine/physics/Physics.h"

namespace engine {

ParticleSystem::~ParticleSystem() {
  if (auto* simulator = Runtime::TryGetSystem<ParticleSimulator>()) simulator->Remove(*this);
}

void ParticleSystem::OnEnable() {
  Runtime::GetSystem<ParticleSimulator>().Add(*this);
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* simulator = Runtime::TryGetSystem<ParticleSimulator>()) simulator->Remove(*this);
  Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  seed_ = seed;
  random_.seed(seed);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  owed_ = 0.0f;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  playing_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

bool ParticleSystem::IsEmitting() const { return playing_ && (loop_ || time_ < duration_); }

void ParticleSystem::Emit(int count) {
  const size_t room = std::min<size_t>(particles_.size() + static_cast<size_t>(std::max(count, 0)), static_cast<size_t>(maxParticles_));
  if (particles_.capacity() < room) particles_.reserve(room);
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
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
    p.position = transform().TransformPoint(from);
    p.velocity = transform().TransformDirection(direction) * startSpeed_;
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

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  std::erase_if(particles_, [seconds](Particle& p) {
    p.age += seconds;
    return p.age >= p.lifetime;
  });
  Vector3 gravity;
  if (gravityModifier_ != 0.0f && !particles_.empty()) {
    gravity = Physics::Gravity() * gravityModifier_;
    if (space_ == ParticleSystemSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  }
  for (Particle& p : particles_) {
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    const float t = p.age / p.lifetime;
    p.color = p.startColor * Color::Lerp(Color::white(), colorOverLifetime_, t);
    p.size = p.startSize * Mathf::Lerp(1.0f, sizeOverLifetime_, t);
  }
  if (!playing_) return;

  // Emission, cycle by cycle; a burst fires as the cycle's time passes it.
  float left = seconds;
  while (left > 0.0f && IsEmitting()) {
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

}  // namespace engine
