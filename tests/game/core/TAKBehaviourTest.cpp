/*
 * Checks callbacks that run after a delay as coroutines on a behaviour. The tests step the game
 * clock and look at when, and whether, the callback has run. The delay follows scaled game time,
 * and the wait ends with the behaviour that runs it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/core/TAKBehaviour.h"
#include "tests/game/support/GameFixture.h"

using TAK::Common::TAKBehaviour;

namespace {

class DelayedCalls : public game_testing::GameFixture {
 protected:
  TAKBehaviour* MakeOwner() { return engine::GameObject::Create("owner")->AddComponent<TAKBehaviour>(); }
  int calls = 0;
};

TEST_F(DelayedCalls, ZeroDelayCallsOnlyAfterTheCallHasReturned) {
  TAKBehaviour* owner = MakeOwner();
  owner->DoAfterDelay(0.0f, [this] { ++calls; });
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCalls, WaitsScaledGameTime) {
  TAKBehaviour* owner = MakeOwner();
  // Below zero means not called yet, since the clock does not give negative times.
  float calledAt = -1.0f;
  owner->DoAfterDelay(0.5f, [&] { calledAt = engine::Time::Now(); });
  // The checks at 0.45 s and 0.55 s lie on either side of the 0.5 s delay.
  Seconds(0.45f);
  EXPECT_LT(calledAt, 0.0f);
  Seconds(0.1f);
  EXPECT_NEAR(calledAt, 0.5f, 1.0f / 60.0f + 1e-4f);

  // At double speed a second of game time passes in half a second of real time.
  engine::Time::SetTimeScale(2.0f);
  calledAt = -1.0f;
  const float realStart = engine::Time::UnscaledNow();
  owner->DoAfterDelay(1.0f, [&] { calledAt = engine::Time::UnscaledNow(); });
  Frames(40);
  EXPECT_NEAR(calledAt - realStart, 0.5f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(DelayedCalls, WithoutCallbackItWaitsAndDoesNothing) {
  TAKBehaviour* owner = MakeOwner();
  EXPECT_TRUE(owner->DoAfterDelay(0.1f, nullptr));
  Frames(20);
  SUCCEED();
}

TEST_F(DelayedCalls, EndsWithoutCallingWhenStoppedDeactivatedOrDestroyed) {
  TAKBehaviour* stopped = MakeOwner();
  stopped->StopCoroutine(stopped->DoAfterDelay(0.1f, [this] { ++calls; }));

  TAKBehaviour* deactivated = MakeOwner();
  deactivated->DoAfterDelay(0.1f, [this] { ++calls; });
  deactivated->gameObject().SetActive(false);

  TAKBehaviour* destroyed = MakeOwner();
  destroyed->DoAfterDelay(0.1f, [this] { ++calls; });
  engine::Destroy(&destroyed->gameObject());

  Frames(20);
  // Switching the object on again must not resume the wait that deactivation ended.
  deactivated->gameObject().SetActive(true);
  Frames(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCalls, ARoutineFromTryEnumeratorBelongsToWhoeverRunsIt) {
  TAKBehaviour* maker = MakeOwner();
  TAKBehaviour* runner = MakeOwner();
  engine::Routine routine = maker->TryEnumerator(0.1f, [this] { ++calls; });
  Frames(20);
  EXPECT_EQ(calls, 0);  // not started by being made
  // The routine is moved into the runner, so destroying its maker on the next line does not end
  // it.
  runner->StartCoroutine(std::move(routine));
  engine::Destroy(&maker->gameObject());
  Frames(20);
  EXPECT_EQ(calls, 1);
}

}  // namespace
