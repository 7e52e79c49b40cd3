/*
 * Checks that the relay component passes each of its calls on to the one event slot that belongs
 * to it. The fixture puts a new relay on its own object for each test, handlers write what they
 * hear into a list, and the tests compare that list in order. Calls arrive directly, by event
 * name, and from an Animator playing a clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/core/AnimStopAction.h"
#include "tests/game/support/GameFixture.h"

using TAK::Common::AnimStopAction;

namespace {

// A plain object with a member function as handler, so the same object and method pair can be
// given to Add and later to Remove.
struct Listener {
  std::vector<std::string> heard;
  void Complete() { heard.push_back("complete"); }
};

class Relay : public game_testing::GameFixture {
 protected:
  AnimStopAction* relay = nullptr;
  std::vector<std::string> heard;
  void SetUp() override {
    GameFixture::SetUp();
    relay = engine::GameObject::Create("relay")->AddComponent<AnimStopAction>();
  }
};

TEST_F(Relay, FiringSlotsNobodySetDoesNothing) {
  relay->CompleteAnim();
  relay->Action1();
  relay->Action2();
  relay->Action3();
  relay->Action4();
  relay->Action5();
  SUCCEED();
}

TEST_F(Relay, EachOperationFiresItsOwnSlot) {
  // Index 0 is the completion slot and 1 to 5 are the numbered actions, so a recorded digit names
  // the operation. The calls below come in mixed order, which would expose a slot wired to its
  // neighbour.
  engine::Event<>* slots[] = {&relay->OnAnimComplete, &relay->OnAnimAction1, &relay->OnAnimAction2,
                              &relay->OnAnimAction3,  &relay->OnAnimAction4, &relay->OnAnimAction5};
  for (int i = 0; i < 6; ++i) {
    slots[i]->Add(engine::Delegate<>::Keyed(this, [this, i] { heard.push_back(std::to_string(i)); }));
  }
  relay->Action3();
  relay->CompleteAnim();
  relay->Action5();
  relay->Action1();
  relay->Action2();
  relay->Action4();
  EXPECT_EQ(heard, (std::vector<std::string>{"3", "0", "5", "1", "2", "4"}));
}

TEST_F(Relay, AHandlerAddedThenRemovedHearsOnlyInBetween) {
  Listener listener;
  relay->CompleteAnim();
  relay->OnAnimComplete.Add(&listener, &Listener::Complete);
  relay->CompleteAnim();
  relay->OnAnimComplete.Remove(&listener, &Listener::Complete);
  relay->CompleteAnim();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"complete"});
}

TEST_F(Relay, AnimationEventsByNameReachTheirSlotsAndOtherNamesAreIgnored) {
  std::vector<std::string>* log = &heard;
  relay->OnAnimComplete.Add(engine::Delegate<>::Keyed(this, [log] { log->push_back("complete"); }));
  relay->OnAnimAction2.Add(engine::Delegate<>::Keyed(this, [log] { log->push_back("action2"); }));
  relay->OnAnimationEvent("Action2");
  relay->OnAnimationEvent("SomethingElse");
  // Names must match in case as well: this spelling raises nothing.
  relay->OnAnimationEvent("completeanim");
  relay->OnAnimationEvent("CompleteAnim");
  EXPECT_EQ(heard, (std::vector<std::string>{"action2", "complete"}));
}

TEST_F(Relay, AnAnimatorOnTheSameObjectFiresTheRelayAtTheEventTimes) {
  std::string error;
  auto controller = engine::AnimatorController::Parse(
      nlohmann::ordered_json::parse(R"({"states": {"Clip": {"duration": 0.5, "events": [
          {"time": 0.1, "function": "Action1"}, {"time": 0.5, "function": "CompleteAnim"}]}}})"),
      "clip", error);
  ASSERT_NE(controller, nullptr) << error;
  std::vector<std::string>* log = &heard;
  relay->OnAnimAction1.Add(engine::Delegate<>::Keyed(this, [log] { log->push_back("action1"); }));
  relay->OnAnimComplete.Add(engine::Delegate<>::Keyed(this, [log] { log->push_back("complete"); }));
  auto* animator = relay->gameObject().AddComponent<engine::Animator>();
  animator->SetController(controller);
  // At 60 frames a second, 3 frames reach about 0.05 s, 9 reach 0.15 s and 39 reach 0.65 s, so the
  // checks fall before, between and after the events at 0.1 and 0.5.
  Frames(3);
  EXPECT_TRUE(heard.empty());
  Frames(6);
  EXPECT_EQ(heard, std::vector<std::string>{"action1"});
  Frames(30);
  EXPECT_EQ(heard, (std::vector<std::string>{"action1", "complete"}));
}

}  // namespace
