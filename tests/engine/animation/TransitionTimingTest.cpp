#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kStep = 0.125f;  // exact in binary

std::shared_ptr<const AnimatorController> Controller() {
  std::string error;
  auto c = AnimatorController::Parse(nlohmann::ordered_json::parse(R"({
    "parameters": {"Go": false, "Late": false},
    "states": {"Calm": {"duration": 1, "loop": true}, "Away": {"duration": 1, "loop": true},
               "Wait": {"duration": 1, "loop": true}, "Slow": {"duration": 1, "loop": true}},
    "transitions": [{"from": "Calm", "to": "Away", "when": {"Go": true}},
                    {"from": "Away", "to": "Calm", "when": {"Go": false}},
                    {"from": "Wait", "to": "Slow", "when": {"Late": true}, "exitTime": 3}]})"),
                                     "timing", error);
  EXPECT_NE(c, nullptr) << error;
  return c;
}

class TransitionTiming : public testing_support::EngineFixture {};

// However long no transition could be taken, one is taken at the first advance after a parameter
// or the state changed, or once its exit time comes.
TEST_F(TransitionTiming, ALongWaitStillLeavesAtTheFirstAdvanceItMay) {
  struct Case {
    const char* name;
    const char* from;
    const char* parameter;
    int idleAdvances;  // before the parameter is set
    const char* state; // played instead of setting a parameter, when not null
    int advancesToLeave;
    const char* to;
  };
  const Case cases[] = {
      {"a bool after a long wait", "Calm", "Go", 200, nullptr, 1, "Away"},
      {"a bool at once", "Calm", "Go", 0, nullptr, 1, "Away"},
      {"an exit time after the bool", "Wait", "Late", 4, nullptr, 24 - 4 + 1, "Slow"},  // 3 passes of 8 advances
      {"an exit time long past", "Wait", "Late", 100, nullptr, 1, "Slow"},
      {"back from a state played", "Calm", "Go", 50, "Away", 1, "Calm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* anim = GameObject::Create("timed")->AddComponent<Animator>();
    anim->SetController(Controller());
    anim->Play(c.from);
    for (int i = 0; i < c.idleAdvances; ++i) anim->Advance(kStep);
    ASSERT_TRUE(anim->IsInState(c.from));
    if (c.state) anim->Play(c.state);
    else anim->SetBool(c.parameter, true);
    for (int i = 1; i < c.advancesToLeave; ++i) {
      anim->Advance(kStep);
      ASSERT_FALSE(anim->IsInState(c.to)) << "advance " << i;
    }
    anim->Advance(kStep);
    EXPECT_TRUE(anim->IsInState(c.to));
  }
}

}  // namespace
