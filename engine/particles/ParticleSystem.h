#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };

// The physics gravity of one frame, asked for when first needed.
class FrameGravity {
 public:
  Vector3 Get();
  // Whether it can be had without making a physics world.
  bool Known();

 private:
  std::optional<Vector3> gravity_;
};
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
  Vector3 position;  // in the system's simulation space
  Vector3 velocity;
  Color color;       // now
  float size = 1.0f; // now
  float age = 0.0f;
  float lifetime = 1.0f;
  Color startColor;
  float startSize = 1.0f;
};

// A simple emitter of billboard particles; the renderer draws Particles(). It simulates in scaled
// game time in frame step 6. Particles leave a cone along the object's local +z (ShapeAngle
// degrees wide on each side) from a disc of ShapeRadius, at StartSpeed, and live StartLifetime
// seconds. Emission runs for Duration seconds, again and again when looping: RateOverTime
// particles a second plus the bursts, at most MaxParticles alive.
//
// A frame in local space without gravity, or in world space, is kept owed (with the frame's
// gravity and, in world space, the pose it emits from) and worked out, as it would have been,
// before anything reads or changes the system: particles that die by then are never moved. So
// what nobody draws costs little, and what anyone reads is the same. A system being destroyed
// drops what it owes.
class ParticleSystem : public Behaviour {
 public:
  struct Burst {
    float time = 0.0f;
    int count = 0;
  };

  // Starts emitting; a stopped system starts from its beginning. Nothing while playing.
  void Play();
  // Stops emitting; the particles alive live on unless cleared too.
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear() {
    Settle();
    particles_.clear();
  }
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a system that does not loop has emitted for its duration and
  // its last particle is gone.
  bool IsPlaying() const {
    Settle();
    return playing_;
  }
  bool IsEmitting() const;
  // Playing, or particles still alive.
  bool HasLiveParticles() const {
    Settle();
    return playing_ || !particles_.empty();
  }
  // Seconds into the current emission cycle.
  float Time() const {
    Settle();
    return time_;
  }
  int ParticleCount() const {
    Settle();
    return static_cast<int>(particles_.size());
  }
  const std::vector<Particle>& Particles() const {
    Settle();
    return particles_;
  }
  Vector3 WorldPosition(const Particle& p) const;

  // Advances by `seconds` of game time at once.
  void Simulate(float seconds);

  float Duration() const { return duration_; }
  void SetDuration(float seconds) {
    Settle();
    duration_ = seconds > 0.0f ? seconds : duration_;
  }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) {
    Settle();
    loop_ = loop;
  }
  // Plays whenever the object becomes active.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) {
    Settle();
    startLifetime_ = seconds > 0.0f ? seconds : startLifetime_;
  }
  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) {
    Settle();
    startSpeed_ = speed;
  }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) {
    Settle();
    startSize_ = size;
  }
  Color StartColor() const { return startColor_; }
  void SetStartColor(Color color) {
    Settle();
    startColor_ = color;
  }
  // Multiplies the start colour: white at birth, this at the end of life.
  Color ColorOverLifetime() const { return colorOverLifetime_; }
  void SetColorOverLifetime(Color end) {
    Settle();
    colorOverLifetime_ = end;
  }
  // Multiplies the start size: 1 at birth, this at the end of life.
  float SizeOverLifetime() const { return sizeOverLifetime_; }
  void SetSizeOverLifetime(float end) {
    Settle();
    sizeOverLifetime_ = end;
  }
  // Share of the physics gravity that pulls the particles.
  float GravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) {
    Settle();
    gravityModifier_ = modifier;
  }
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) {
    Settle();
    maxParticles_ = count < 0 ? 0 : count;
  }
  ParticleSystemSimulationSpace SimulationSpace() const { return space_; }
  void SetSimulationSpace(ParticleSystemSimulationSpace space) {
    Settle();
    space_ = space;
  }
  float RateOverTime() const { return rate_; }
  void SetRateOverTime(float perSecond) {
    Settle();
    rate_ = perSecond < 0.0f ? 0.0f : perSecond;
  }
  const std::vector<Burst>& Bursts() const { return bursts_; }
  void SetBursts(std::vector<Burst> bursts);
  float ShapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees) {
    Settle();
    shapeAngle_ = degrees;
  }
  float ShapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) {
    Settle();
    shapeRadius_ = radius;
  }
  // The same seed gives the same particles.
  uint32_t RandomSeed() const { return seed_; }
  void SetRandomSeed(uint32_t seed);

  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

 private:
  friend class ParticleSimulator;
  // Half a minute: of a stream of long-lived particles, most have died unmoved by then.
  static constexpr size_t kMostOwed = 1800;

  // The frame loop's advance: owed when it emits nothing and does not depend on the system's
  // place.
  void Pass(float seconds, FrameGravity& gravity);
  bool MayOwe() const;
  bool Emitting() const;
  // Step's emission and the end of a finished one.
  void EmitFor(float seconds);
  void Replay();
  template <class Gravity>
  void Step(float seconds, Gravity&& gravity);
  // Works out the owed frames.
  void Settle() const {
    if (!behindSeconds_.empty() && !paying_) const_cast<ParticleSystem&>(*this).PayOwed();
  }
  void PayOwed();
  void EmitOne();
  float Uniform(float lo, float hi);

  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5.0f;
  float startSpeed_ = 5.0f;
  float startSize_ = 1.0f;
  Color startColor_ = Color::white();
  Color colorOverLifetime_ = Color::white();
  float sizeOverLifetime_ = 1.0f;
  float gravityModifier_ = 0.0f;
  int maxParticles_ = 1000;
  ParticleSystemSimulationSpace space_ = ParticleSystemSimulationSpace::Local;
  float rate_ = 10.0f;
  std::vector<Burst> bursts_;
  float shapeAngle_ = 25.0f;
  float shapeRadius_ = 1.0f;
  uint32_t seed_ = 1;
  std::mt19937 random_{1};

  bool playing_ = false;
  float time_ = 0.0f;
  float owed_ = 0.0f;     // emission due but not yet a whole particle
  std::vector<Particle> particles_;
  // The owed frames: their seconds, and with gravity its value then, in world space while it may
  // emit the pose it emits from. Nothing that changes what is kept changes while frames are owed.
  std::vector<float> behindSeconds_;
  std::vector<Vector3> behindGravity_;
  std::vector<WorldPose> behindPoses_;
  bool behindEmits_ = false;  // one of the owed frames emits
  bool paying_ = false;       // the owed frames are being worked out
  float owedSeconds_ = 0.0f;  // their sum, and past which they are worked out
  float payAfter_ = 0.0f;
  std::vector<uint32_t> movesFrom_;
  const WorldPose* emitPose_ = nullptr;  // the owed frame's pose while one is worked out
  // Takes the simulator's spare room for owed frames, before a span of them begins.
  void Borrow();
  void DropOwed();
};

}  // namespace engine
