/*
 * Checks when routines run, wait and end, by having Runner append a word to its steps as it gets
 * along. StartCoroutine runs a routine up to its first wait, and the frames a test steps through
 * afterwards carry it further. Deactivating or destroying the owner, stopping the routine or an
 * exception ends it for good. The closing test makes sure that waits keep their exact length late
 * in a long session.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Routines : public testing_support::EngineFixture {};

struct Runner : Behaviour {
  std::vector<std::string> steps;

  // Marks both sides of a timed wait and of a frame wait, so the list tells which of them the
  // routine has passed.
  Routine Steps(float wait) {
    steps.push_back("first");
    co_await WaitForSeconds{wait};
    steps.push_back("second");
    co_await NextFrame{};
    steps.push_back("third");
  }
  Routine Realtime(float wait) {
    co_await WaitForSecondsRealtime{wait};
    steps.push_back("realtime");
  }
  Routine Scaled(float wait) {
    co_await WaitForSeconds{wait};
    steps.push_back("scaled");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }
  Routine Child() {
    steps.push_back("child-start");
    co_await WaitForSeconds{0.1f};
    steps.push_back("child-end");
  }
  Routine Parent() {
    steps.push_back("parent-start");
    co_await Child();
    steps.push_back("parent-end");
  }
  Routine Failing() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
};

TEST_F(Routines, FirstStepRunsInsideStartCoroutine) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Coroutine handle = r->StartCoroutine(r->Steps(1.0f));
  EXPECT_TRUE(handle);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"first"}));
}

TEST_F(Routines, ZeroSecondWaitResumesInALaterFrameNeverInsideTheCall) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // Even a wait of zero gives up the rest of the step: the call leaves just "first", one frame
  // adds "second" and the next "third".
  r->StartCoroutine(r->Steps(0.0f));
  EXPECT_EQ(r->steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"first", "second"}));
  Frames(1);
  EXPECT_EQ(r->steps.back(), "third");
}

TEST_F(Routines, ScaledWaitStretchesWithTimeScaleRealtimeDoesNot) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // At 1/60 s a frame, 35 frames make about 0.58 s of real time, enough for the realtime wait of
  // 0.5 s. Scaled by 0.0001 they add only about 0.00006 s to the other wait.
  Time::SetTimeScale(0.0001f);
  r->StartCoroutine(r->Scaled(0.5f));
  r->StartCoroutine(r->Realtime(0.5f));
  Frames(35);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"realtime"}));
  Time::SetTimeScale(1.0f);
  // Back at normal speed, 31 frames give about 0.52 s, which covers the 0.5 s that was still
  // nearly all to go.
  Frames(31);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(Routines, StopOnDeactivateDestroyAndStopCoroutine) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  r->StartCoroutine(r->Forever());
  Frames(2);
  const size_t ticks = r->steps.size();
  go->SetActive(false);
  // Switched on again at once, so an unchanged tick count proves that the routine was ended, since
  // a paused one would now resume.
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(r->steps.size(), ticks);  // ended by the deactivation, not paused

  Coroutine c = r->StartCoroutine(r->Forever());
  Frames(1);
  r->StopCoroutine(c);
  const size_t afterStop = r->steps.size();
  Frames(2);
  EXPECT_EQ(r->steps.size(), afterStop);

  GameObject* other = GameObject::Create("o");
  auto* o = other->AddComponent<Runner>();
  o->StartCoroutine(o->Forever());
  Destroy(other);
  Frames(3);  // must not touch the destroyed owner
  SUCCEED();
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothing) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  // No routine is started, so the handle tests false, and not even "first" is recorded, though a
  // first step normally runs inside the call.
  EXPECT_FALSE(r->StartCoroutine(r->Steps(0.0f)));
  EXPECT_TRUE(r->steps.empty());
  EXPECT_TRUE(Logged(LogType::Warning, "inactive"));
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndFirst) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"parent-start", "child-start"}));
  // The child waits 0.1 s, about 6 frames, so ten are enough for it to finish and for the parent
  // to go on.
  Frames(10);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(Routines, StoppingAParentAlsoEndsTheChildItWaitsFor) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  r->StartCoroutine(r->Parent());
  // Deactivated while the parent waits for the child. Neither "child-end" nor "parent-end" may
  // follow, although ten frames would be long enough for both.
  go->SetActive(false);
  go->SetActive(true);
  Frames(10);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"parent-start", "child-start"}));
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Failing());
  Frames(3);
  EXPECT_TRUE(Logged(LogType::Exception, "routine failed"));
}

}  // namespace

namespace {

class LongRuns : public testing_support::EngineFixture {};

TEST_F(LongRuns, AWaitEndsOnTimeAfterTenMinutesOfPlay) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // 36000 frames put the clock near 600 s, where neighbouring float values lie about 0.00006 s
  // apart. Rounding added up over many frames could then end a wait a frame early or late.
  Frames(60 * 600);
  const int64_t start = Time::FrameCount();
  r->StartCoroutine(r->Scaled(0.5f));
  while (r->steps.empty() && Time::FrameCount() - start < 100) Frames(1);
  // 0.5 s at 60 frames a second is exactly 30 frames. The loop above gives up at 100, so a wait
  // that never ends fails here instead of hanging.
  EXPECT_EQ(Time::FrameCount() - start, 30);
}

}  // namespace
