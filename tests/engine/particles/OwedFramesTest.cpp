#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kTick = 1.0f / 60.0f;

bool SameBits(const Particle& a, const Particle& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A system the frame loop steps, and its twin stepped at once every frame by hand: whatever is read
// of the first, whenever, is what the twin has.
class OwedFrames : public testing_support::EngineFixture {
 public:
  GameObject* object = nullptr;
  GameObject* twinObject = nullptr;
  ParticleSystem* ps = nullptr;
  ParticleSystem* twin = nullptr;

  ParticleSystem* Burst(GameObject* o, ParticleSystemSimulationSpace space, float gravity, float lifetime) {
    auto* s = o->AddComponent<ParticleSystem>();
    s->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    s->SetPlayOnAwake(false);
    s->SetLoop(false);
    s->SetDuration(0.1f);
    s->SetRateOverTime(0.0f);
    s->SetBursts({{0.0f, 12}});
    s->SetStartSpeed(4.0f);
    s->SetShapeAngle(60.0f);
    s->SetStartLifetime(lifetime);
    s->SetSizeOverLifetime(0.3f);
    s->SetColorOverLifetime(Color{1.0f, 0.5f, 0.25f, 0.0f});
    s->SetGravityModifier(gravity);
    s->SetSimulationSpace(space);
    return s;
  }
  void Make(ParticleSystemSimulationSpace space, float gravity, float lifetime) {
    object = GameObject::Create("burst");
    twinObject = GameObject::Create("twin");
    for (GameObject* o : {object, twinObject}) {
      o->transform().SetPosition({1.0f, 2.0f, 3.0f});
      o->transform().SetLocalEulerAngles({-90.0f, 20.0f, 0.0f});
    }
    ps = Burst(object, space, gravity, lifetime);
    twin = Burst(twinObject, space, gravity, lifetime);
    twin->SetEnabled(false);  // out of the frame loop
  }
  void Play() {
    ps->Play();
    twin->Play();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1, kTick);
      twin->Simulate(kTick);
    }
  }
  void ExpectTwins(const std::string& when) { ExpectSame(*ps, *twin, when); }
  static void ExpectSame(const ParticleSystem& a, const ParticleSystem& b, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(a.IsPlaying(), b.IsPlaying());
    EXPECT_EQ(a.Time(), b.Time());
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    for (size_t i = 0; i < a.Particles().size(); ++i) {
      EXPECT_TRUE(SameBits(a.Particles()[i], b.Particles()[i])) << "particle " << i;
    }
  }
};

// Systems that owe frames in turn, or at once, share the room for them: each reads as its twin.
TEST_F(OwedFrames, SystemsTakingTurnsReadAsTheirTwins) {
  using Space = ParticleSystemSimulationSpace;
  Make(Space::World, 0.5f, 0.4f);  // a short burst: owed, worked out as it dies, its room given back
  ParticleSystem* const first = ps;
  ParticleSystem* const firstTwin = twin;
  Make(Space::World, 1.0f, 100.0f);
  ParticleSystem* const second = ps;
  ParticleSystem* const secondTwin = twin;
  auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1, kTick);
      firstTwin->Simulate(kTick);
      secondTwin->Simulate(kTick);
    }
  };
  first->Play();
  firstTwin->Play();
  ticks(45);
  ExpectSame(*first, *firstTwin, "the first burst gone");
  second->Play();  // owes in the room the first gave back
  secondTwin->Play();
  ticks(30);
  first->Play();  // both owe at once
  firstTwin->Play();
  ticks(12);
  ExpectSame(*first, *firstTwin, "the first again, read while both owe");
  ticks(50);
  ExpectSame(*second, *secondTwin, "the second, long after");
  ExpectSame(*first, *firstTwin, "the first, long after");
}

TEST_F(OwedFrames, WhatIsReadIsWhatStepsEveryFrameWouldHaveMade) {
  struct Case {
    const char* name;
    ParticleSystemSimulationSpace space;
    float gravity;
    float lifetime;
    // Between the frames: what is done to both, then how many frames.
    std::function<void(OwedFrames&)> between;
  };
  using Space = ParticleSystemSimulationSpace;
  const auto move = [](OwedFrames& t) {
    for (GameObject* o : {t.object, t.twinObject}) o->transform().Translate({0.0f, 3.0f, -2.0f});
  };
  const Case cases[] = {
      {"world space, falling, long-lived", Space::World, 0.5f, 100.0f, nullptr},
      {"world space, short-lived", Space::World, 1.0f, 0.4f, nullptr},
      {"local space, no gravity, moved", Space::Local, 0.0f, 100.0f, move},
      {"local space, falling, moved", Space::Local, 1.0f, 100.0f, move},
      {"a setting changed", Space::World, 0.5f, 100.0f,
       [](OwedFrames& t) {
         for (ParticleSystem* s : {t.ps, t.twin}) s->SetSizeOverLifetime(2.0f);
       }},
      {"stopped and cleared", Space::World, 0.5f, 100.0f,
       [](OwedFrames& t) {
         for (ParticleSystem* s : {t.ps, t.twin}) s->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
       }},
      {"played again", Space::World, 0.5f, 0.4f,
       [](OwedFrames& t) {
         for (ParticleSystem* s : {t.ps, t.twin}) s->Play();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.space, c.gravity, c.lifetime);
    Play();
    // Read after a few frames, after a while, and after a long quiet.
    Ticks(7);
    ExpectTwins("7 frames");
    if (c.between) c.between(*this);
    Ticks(300);
    ExpectTwins("307 frames");
    Ticks(20);
    if (c.between) c.between(*this);
    Ticks(2000);  // more than are ever owed at once
    ExpectTwins("2327 frames");
  }
}

// A stream that never stops emitting, as a streak of wind does, capped or not.
TEST_F(OwedFrames, AStreamInLocalSpaceReadsAsIfSteppedEveryFrame) {
  for (const int cap : {1000, 30}) {
    SCOPED_TRACE(cap);
    Make(ParticleSystemSimulationSpace::Local, 0.0f, 0.22f);
    for (ParticleSystem* s : {ps, twin}) {
      s->SetLoop(true);
      s->SetDuration(1.0f);
      s->SetRateOverTime(200.0f);
      s->SetMaxParticles(cap);
    }
    Play();
    Ticks(7);
    ExpectTwins("7 frames");
    for (GameObject* o : {object, twinObject}) o->transform().Translate({0.0f, 3.0f, -2.0f});
    Ticks(500);
    ExpectTwins("507 frames");
    for (ParticleSystem* s : {ps, twin}) s->SetRateOverTime(35.0f);
    Ticks(241);
    ExpectTwins("748 frames");
    for (ParticleSystem* s : {ps, twin}) s->Stop();
    Ticks(100);
    ExpectTwins("stopped");
  }
}

// A falling stream in world space, as confetti is, from an emitter that moves and turns every frame.
TEST_F(OwedFrames, AWorldSpaceStreamLeavesItsEmitterWhereItWasEachFrame) {
  Make(ParticleSystemSimulationSpace::World, 0.5f, 1.5f);
  for (ParticleSystem* s : {ps, twin}) {
    s->SetLoop(true);
    s->SetDuration(0.7f);
    s->SetRateOverTime(90.0f);
    s->SetBursts({{0.0f, 9}, {0.35f, 4}});
  }
  Play();
  for (int frame = 1; frame <= 700; ++frame) {
    for (GameObject* o : {object, twinObject}) {
      o->transform().Translate({0.0f, 0.05f, 0.11f}, Space::World);
      o->transform().Rotate({1.5f, 0.0f, 0.0f});
    }
    Ticks(1);
    if (frame == 9 || frame == 300 || frame == 700) ExpectTwins("frame " + std::to_string(frame));
  }
}

TEST_F(OwedFrames, ABurstThatDiedUnreadHasEndedAndPlaysAgain) {
  Make(ParticleSystemSimulationSpace::World, 1.0f, 0.5f);
  Play();
  Ticks(100);
  // Gone half a second in, its emission long over: it stopped playing when its last particle died.
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->HasLiveParticles());
  ExpectTwins("after its end");
  Play();
  Ticks(3);
  EXPECT_EQ(ps->ParticleCount(), 12);
  ExpectTwins("played again");
}

}  // namespace
