/*
 * Drives a particle system through engine frames and compares its counts, positions and playing
 * state with values worked out by hand. SetUp leaves a stopped, empty emitter with zero rate, and
 * a test then turns on just the rate, bursts or motion it needs before calling Play or Emit. Time
 * mostly advances through Ticks, whose step adds up without rounding, so counts can be compared
 * for equality. The order of calls matters: parameters are set first, since particles take their
 * starting values when they are born.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// At 16 particles a second one tick adds exactly 0.25, so 64 ticks give 16; a step that binary
// cannot hold exactly could leave a count one off.
constexpr float kTick = 1.0f / 64.0f;  // exact in binary

class ParticleSystemTest : public testing_support::EngineFixture {
 protected:
  GameObject* emitter = nullptr;
  ParticleSystem* ps = nullptr;

  // A quiet emitter: no auto play, straight along +z from a point, long-lived particles.
  void SetUp() override {
    EngineFixture::SetUp();
    emitter = GameObject::Create("wind");
    ps = emitter->AddComponent<ParticleSystem>();
    // Play on awake is on by default, as the first test shows, so the component may already be
    // running here; clearing it gives each test an empty start.
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->SetPlayOnAwake(false);
    ps->SetShapeAngle(0.0f);
    ps->SetShapeRadius(0.0f);
    // Far longer than any test runs, so counts fall only where a test shortens the lifetime or
    // clears the system.
    ps->SetStartLifetime(100.0f);
    ps->SetRateOverTime(0.0f);
  }
  void Ticks(int n) { Frames(n, kTick); }
};

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  GameObject* confetti = GameObject::Create("confetti");
  confetti->SetActive(false);
  auto* c = confetti->AddComponent<ParticleSystem>();
  EXPECT_FALSE(c->IsPlaying());
  confetti->SetActive(true);
  EXPECT_TRUE(c->IsPlaying());
  Frames(30);
  EXPECT_GT(c->ParticleCount(), 0);
  confetti->SetActive(false);  // switched off: stopped and emptied
  EXPECT_FALSE(c->IsPlaying());
  EXPECT_EQ(c->ParticleCount(), 0);
  confetti->SetActive(true);
  EXPECT_TRUE(c->IsPlaying());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndStopLetsTheParticlesLiveOn) {
  ps->SetRateOverTime(16.0f);
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsEmitting());
  Ticks(64);
  EXPECT_EQ(ps->ParticleCount(), 16);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->HasLiveParticles());
  Ticks(64);
  EXPECT_EQ(ps->ParticleCount(), 16);
  ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->HasLiveParticles());
  ps->Play();
  ps->Play();  // already playing: nothing changes
  // Half a second at 16 a second gives 8; a second Play that emitted twice over would show here.
  Ticks(32);
  EXPECT_EQ(ps->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ps->SetStartLifetime(0.5f);
  ps->SetRateOverTime(64.0f);  // one a frame
  ps->Play();
  Ticks(100);
  EXPECT_EQ(ps->ParticleCount(), 32);  // 0.5 s worth
  for (const Particle& p : ps->Particles()) EXPECT_LT(p.age, 0.5f);
  ps->Stop();
  // The 32 live particles are 0 to 31 ticks old. After 31 more ticks only the newest is left, and
  // the next tick brings it to 0.5 s, where it dies.
  Ticks(31);
  EXPECT_EQ(ps->ParticleCount(), 1);
  Ticks(1);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->HasLiveParticles());
}

TEST_F(ParticleSystemTest, AOneShotSystemBurstsOnceAndEndsWithItsLastParticle) {
  ps->SetLoop(false);
  ps->SetDuration(1.0f);
  ps->SetStartLifetime(2.0f);
  ps->SetBursts({{0.0f, 10}, {0.5f, 5}});
  ps->Play();
  Ticks(1);
  EXPECT_EQ(ps->ParticleCount(), 10);
  // Tick 64 reaches the duration of 1 s, so emission has ended with both bursts out: 10 + 5.
  Ticks(63);
  EXPECT_EQ(ps->ParticleCount(), 15);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // particles still alive
  // This reaches 3 s; the second burst, born at 0.5 s with 2 s to live, was gone by about 2.5 s.
  Ticks(128);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();  // from the beginning again
  Ticks(1);
  EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsEveryCycleEvenInOneLongStep) {
  ps->SetDuration(0.25f);
  ps->SetBursts({{0.1f, 3}});
  ps->Play();
  // Bursts fall due at 0.1, 0.35, 0.6 and 0.85 s, so the single step must go through all four
  // cycles to give 4 * 3 particles.
  ps->Simulate(1.0f);  // four cycles
  EXPECT_EQ(ps->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmitterAndFall) {
  emitter->transform().SetPosition({1.0f, 2.0f, 3.0f});
  emitter->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // local +z is world +x
  ps->SetStartSpeed(4.0f);
  ps->Emit(1);
  Ticks(32);
  const Particle& p = ps->Particles().front();
  EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);  // local space: 0.5 s at 4 units/s
  const Vector3 world = ps->WorldPosition(p);
  // Local (0, 0, 2) turns into 2 units along world x, added to the emitter's x of 1.
  EXPECT_NEAR(world.x, 3.0f, 1e-4f);
  EXPECT_NEAR(world.y, 2.0f, 1e-4f);

  // Empties the list so that front() below is the new particle; p must not be used after this.
  ps->Clear();
  ps->SetSimulationSpace(ParticleSystemSimulationSpace::World);
  ps->SetGravityModifier(1.0f);
  ps->Emit(1);
  emitter->transform().SetPosition({50.0f, 0.0f, 0.0f});  // world particles stay behind
  Ticks(64);
  const Particle& q = ps->Particles().front();
  // Born at x = 1, it flies 4 units in one second, whatever the emitter does meanwhile.
  EXPECT_NEAR(q.position.x, 5.0f, 1e-3f);
  EXPECT_NEAR(q.velocity.y, Physics::Gravity().y, 1e-3f);  // one second of the world's gravity
  EXPECT_LT(q.position.y, -2.0f);
  EXPECT_EQ(ps->WorldPosition(q), q.position);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverTheLifetime) {
  ps->SetStartLifetime(1.0f);
  ps->SetStartColor({1.0f, 0.5f, 0.0f, 1.0f});
  ps->SetColorOverLifetime({1.0f, 1.0f, 1.0f, 0.0f});  // fades out
  ps->SetStartSize(2.0f);
  ps->SetSizeOverLifetime(0.5f);
  ps->Emit(1);
  Ticks(16);  // a quarter of its life
  const Particle& p = ps->Particles().front();
  // Both curves run linearly from 1 to their end value: alpha is 1 - 0.25 * 1 = 0.75, and the size
  // factor is 1 - 0.25 * 0.5 = 0.875.
  EXPECT_FLOAT_EQ(p.color.a, 0.75f);
  EXPECT_FLOAT_EQ(p.color.g, 0.5f);
  EXPECT_FLOAT_EQ(p.size, 2.0f * 0.875f);
}

TEST_F(ParticleSystemTest, TheConeAndDiscBoundTheStartAndTheSeedRepeatsIt) {
  ps->SetShapeAngle(30.0f);
  ps->SetShapeRadius(2.0f);
  ps->SetStartSpeed(1.0f);
  ps->SetRandomSeed(7);
  ps->Emit(200);
  for (const Particle& p : ps->Particles()) {
    EXPECT_LE(std::hypot(p.position.x, p.position.y), 2.0f + 1e-5f);
    // At speed 1 a direction within 30 degrees of the axis keeps a z part of at least cos 30,
    // about 0.866.
    EXPECT_GE(p.velocity.z, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-5f);
  }
  const Vector3 first = ps->Particles().front().position;
  ps->Clear();
  ps->SetRandomSeed(7);
  // One particle is enough: with the same seed it must match the first of the earlier 200.
  ps->Emit(1);
  EXPECT_EQ(ps->Particles().front().position, first);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
  ps->SetMaxParticles(5);
  ps->Emit(10);
  EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, ItRunsInScaledTime) {
  ps->SetRateOverTime(64.0f);
  ps->Play();
  Time::SetTimeScale(0.0f);
  Ticks(10);
  EXPECT_EQ(ps->ParticleCount(), 0);
  Time::SetTimeScale(0.5f);
  // Ten ticks at half speed are 5/64 s, which at 64 a second makes 5 particles.
  Ticks(10);
  EXPECT_EQ(ps->ParticleCount(), 5);
}

}  // namespace
