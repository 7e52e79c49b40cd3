/*
 * Starts routines that stop themselves, switch off their owner, stop all routines from within an
 * awaited one, or are stopped by a routine they start. A stop in the middle of a step lets that
 * step run on to its next wait and ends the routine there. The steps list of an Owner shows how
 * far its routine got, with "never" marking code that must not be reached.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

// Routines that stop themselves, their owner or each other from inside a step.
namespace {

class RoutineReentry : public testing_support::EngineFixture {};

struct Owner : Behaviour {
  std::vector<std::string> steps;
  // Known only once StartCoroutine has returned, by which time the first step has already run.
  // StopsItself therefore waits a frame before it uses the handle.
  Coroutine self;
  Owner* other = nullptr;

  Routine StopsItself() {
    steps.push_back("a");
    co_await NextFrame{};
    StopCoroutine(self);
    steps.push_back("b");  // runs to the wait, then ends
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine DeactivatesOwner() {
    co_await NextFrame{};
    gameObject().SetActive(false);
    steps.push_back("after-deactivate");
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine StopsAllOfOwnerWhileAChildRuns() {
    // The stop made inside Inner ends this waiting routine too, so it does not resume even though
    // it called no stop itself.
    co_await Inner();
    steps.push_back("never");
  }
  Routine Inner() {
    co_await NextFrame{};
    StopAllCoroutines();
    steps.push_back("inner-stopped");
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine StartsAnotherThatStopsThisOne() {
    co_await NextFrame{};
    // StartCoroutine runs the first step at once, so this routine is stopped by the time the call
    // returns, while its own step is still running.
    other->StartCoroutine(other->StopsOther(this));
    steps.push_back("survived");
    co_await NextFrame{};
    steps.push_back("never");
  }
  Routine StopsOther(Owner* target) {
    target->StopAllCoroutines();
    co_await NextFrame{};
  }
};

TEST_F(RoutineReentry, StopsFromInsideAStepEndAtTheNextWait) {
  GameObject* go = GameObject::Create("go");
  auto* o = go->AddComponent<Owner>();
  o->self = o->StartCoroutine(o->StopsItself());
  auto* p = GameObject::Create("p")->AddComponent<Owner>();
  p->StartCoroutine(p->DeactivatesOwner());
  auto* q = GameObject::Create("q")->AddComponent<Owner>();
  q->StartCoroutine(q->StopsAllOfOwnerWhileAChildRuns());
  auto* r = GameObject::Create("r")->AddComponent<Owner>();
  r->other = GameObject::Create("helper")->AddComponent<Owner>();
  r->StartCoroutine(r->StartsAnotherThatStopsThisOne());
  // Two frames would bring a routine that wrongly went on to its "never", so five leave room to
  // spare.
  Frames(5);
  EXPECT_EQ(o->steps, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->steps, (std::vector<std::string>{"after-deactivate"}));
  EXPECT_EQ(q->steps, (std::vector<std::string>{"inner-stopped"}));
  EXPECT_EQ(r->steps, (std::vector<std::string>{"survived"}));
}

}  // namespace
