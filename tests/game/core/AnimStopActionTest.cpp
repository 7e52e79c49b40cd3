#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/AnimStopAction.h"
#include "tests/game/support/GameFixture.h"

using TAK::Common::AnimStopAction;

namespace {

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

}  // namespace
