/*
 * Checks the events of a looping Animator against a list worked out independently from the event
 * times. A one-state controller is built from JSON text, and the test calls Advance itself,
 * without engine frames, while a receiver tags events with the index of the current advance. The
 * same loop computes which events each step crossed, and both lists must agree in order and
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Heard : public Behaviour, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const std::string& function) override { log.push_back(function + "@" + std::to_string(advance)); }
  std::vector<std::string> log;
  int advance = 0;
};

// Both arguments are spliced into the JSON as they are, so they must be valid fragments: a number,
// and comma-separated event objects.
std::shared_ptr<const AnimatorController> Loop(const std::string& duration, const std::string& events) {
  std::string error;
  auto c = AnimatorController::Parse(nlohmann::ordered_json::parse(R"({"states": {"Loop": {"duration": )" + duration +
                                                                   R"(, "loop": true, "events": [)" + events + "]}}}"),
                                     "events", error);
  // ASSERT macros need a function returning void, so this one can only use EXPECT.
  EXPECT_NE(c, nullptr) << error;
  return c;
}

class EventTiming : public testing_support::EngineFixture {};

// Frame after frame an event fires once for each pass whose time for it the frame has passed:
// (from, to], and [from, to] on the frame the state was entered.
TEST_F(EventTiming, EveryPassOverAnEventFiresItOnceAtTheFrameThatPassesIt) {
  struct Case {
    const char* duration;
    const char* events;
    float step;
    int advances;
  };
  const Case cases[] = {
      {"0.3", R"({"time": 0, "function": "A"}, {"time": 0.1, "function": "B"}, {"time": 0.3, "function": "C"})", 1.0f / 60.0f, 3000},
      {"1", R"({"time": 0, "function": "A"})", 1.0f / 60.0f, 4000},
      {"0.05", R"({"time": 0.02, "function": "A"}, {"time": 0.05, "function": "B"})", 0.13f, 800},  // passes skipped over
      {"7", R"({"time": 3.5, "function": "A"})", 0.25f, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    GameObject* o = GameObject::Create("ticker");
    auto* heard = o->AddComponent<Heard>();
    auto* anim = o->AddComponent<Animator>();
    auto controller = Loop(c.duration, c.events);
    anim->SetController(controller);
    const AnimatorState& s = controller->States()[0];
    std::vector<std::string> expected;
    float time = 0.0f;
    for (int i = 0; i < c.advances; ++i) {
      // Set first, because the events arrive during the Advance call.
      heard->advance = i;
      anim->Advance(c.step);
      const float from = time;
      // Summed in float, step by step, since another way of rounding could move an event to a
      // neighbouring advance.
      time += c.step;
      // A step may span several passes: with duration 0.05 the first step of 0.13 covers k from 0
      // to 2 and expects A, B, A, B, A.
      for (double k = std::floor(from / s.duration); k <= std::floor(time / s.duration); ++k) {
        for (const AnimationEvent& e : s.events) {
          const float at = e.time + static_cast<float>(k) * s.duration;
          // With duration 7 and step 0.25, time is exactly 3.5 after advance 13. The event counts
          // there and not again in advance 14, which starts at 3.5.
          if ((i == 0 ? at >= from : at > from) && at <= time) expected.push_back(e.function + "@" + std::to_string(i));
        }
      }
    }
    EXPECT_EQ(heard->log, expected);
  }
}

}  // namespace
