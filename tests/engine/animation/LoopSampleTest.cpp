#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A loop of `duration` seconds that moves its object between two keys, and a child held by one
// key in place and turned by one key.
std::shared_ptr<const AnimatorController> Loop(float duration) {
  std::string error;
  const std::string d = std::to_string(duration);
  auto c = AnimatorController::Parse(nlohmann::ordered_json::parse(R"({
    "states": {"Loop": {"duration": )" + d + R"(, "loop": true, "tracks": [
      {"property": "localPosition", "keys": [[0, [0, 0, 0]], [)" + d + R"(, [0, 3, 7]]]},
      {"path": "Held", "property": "localPosition", "keys": [[0, [0.1, -0.0, 2.5]]]},
      {"path": "Held", "property": "localRotation", "keys": [[0, [10, 33.3, -71]]]}]}}})"),
                                     "loop", error);
  EXPECT_NE(c, nullptr) << error;
  return c;
}

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class LoopSample : public testing_support::EngineFixture {};

// The pose a looping state is sampled at is the track at the time's remainder, to the bit, over
// short loops, long runs and times of more passes than a float counts.
TEST_F(LoopSample, ALoopIsSampledAtTheRemainderOfItsTimeToTheBit) {
  struct Case {
    float duration;
    float step;
    int advances;
    float startPasses;  // the normalized time it is played from
  };
  const Case cases[] = {
      {0.3f, 1.0f / 60.0f, 5000, 0.0f},      // inexact duration, many frames
      {1.0f / 3.0f, 0.37f, 700, 0.0f},       // steps longer than a pass
      {0.001f, 1.0f / 60.0f, 400, 0.0f},     // a pass many times a frame
      {7.7f, 1.0f / 60.0f, 50, 12345.678f},  // far into a long run
      {0.25f, 0.0f, 1, 3.0f},                // exactly on a pass's end
      {0.3f, 0.0f, 1, 3e7f},                 // more passes than 2^24
      {1e-3f, 0.0f, 1, 1e9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << " step " << c.step << " from " << c.startPasses);
    GameObject* o = GameObject::Create("mover");
    GameObject::Create("Held", &o->transform());
    auto* anim = o->AddComponent<Animator>();
    auto controller = Loop(c.duration);
    anim->SetController(controller);
    anim->Play("Loop", c.startPasses);
    const AnimatorState& state = controller->States()[0];
    // The state's time as the animator sums it.
    float time = c.startPasses * state.duration;
    for (int i = 0; i < c.advances; ++i) {
      anim->Advance(c.step);
      time = std::min(time + c.step, std::numeric_limits<float>::max());
      const auto v = state.tracks[0].Sample(std::fmod(time, state.duration));
      ASSERT_TRUE(SameBits(o->transform().LocalPosition(), Vector3{v[0], v[1], v[2]})) << "advance " << i;
    }
  }
}

TEST_F(LoopSample, OneKeyHoldsItsValueAgainstWritesFromElsewhere) {
  GameObject* o = GameObject::Create("mover");
  GameObject* held = GameObject::Create("Held", &o->transform());
  auto* anim = o->AddComponent<Animator>();
  anim->SetController(Loop(0.5f));
  const Quaternion turned = Quaternion::Euler(10.0f, 33.3f, -71.0f).Normalized();
  for (int frame = 0; frame < 4; ++frame) {
    anim->Advance(1.0f / 60.0f);
    EXPECT_TRUE(SameBits(held->transform().LocalPosition(), Vector3{0.1f, -0.0f, 2.5f}));
    EXPECT_EQ(held->transform().LocalRotation(), turned);
    // Moved and turned by someone else: the next advance puts it back.
    held->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    held->transform().SetLocalRotation(Quaternion::identity());
  }
}

}  // namespace
