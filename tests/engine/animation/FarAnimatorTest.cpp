#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Pops in (scale, left at twice the part's own size for the states after), then loops a bob (position) and a spin (rotation); taken away on a parameter,
// which switches its part off at the end.
constexpr const char* kController = R"({
  "parameters": {"Appear": true},
  "defaultState": "Pop",
  "states": {
    "Pop": {"duration": 0.3, "tracks": [{"path": "part", "property": "localScale", "keys": [[0, [0, 0, 0]], [0.3, [2, 2, 2]]]}]},
    "Shown": {"duration": 1.2, "loop": true, "tracks": [
      {"path": "part", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.6, [0, 0.5, 0]], [1.2, [0, 0, 0]]]},
      {"path": "part", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1.2, [0, 360, 0]]]}]},
    "Taken": {"duration": 0.3, "tracks": [
      {"path": "part", "property": "localScale", "keys": [[0, [2, 2, 2]], [0.3, [0, 0, 0]]]},
      {"path": "part", "property": "active", "keys": [[0, true], [0.3, false]]}]}
  },
  "transitions": [
    {"from": "*", "to": "Taken", "when": {"Appear": false}},
    {"from": "Pop", "to": "Shown", "exitTime": 1}
  ]
})";

struct Animated {
  GameObject* root;
  GameObject* part;
  Animator* animator;
};

class FarAnimator : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    controller_ = AnimatorController::Parse(nlohmann::ordered_json::parse(kController), "test", error);
    ASSERT_TRUE(controller_) << error;
    MakeCamera();
  }
  static void MakeCamera() {
    GameObject* cam = GameObject::Create("camera");
    cam->transform().SetPosition({10.0f, 0.0f, 0.0f});
    cam->AddComponent<Camera>()->SetIsMainCamera(true);
  }
  // An empty world with only the camera, for the next case.
  static void Fresh() {
    Runtime::Reset();
    MakeCamera();
  }
  Animated Make(const std::string& name, float z) {
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition({0.0f, 0.0f, z});
    GameObject* part = GameObject::Create("part", &root->transform());
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller_);
    return {root, part, animator};
  }
  static void ExpectSamePose(const Animated& a, const Animated& b, const std::string& when) {
    const Transform& ta = a.part->transform();
    const Transform& tb = b.part->transform();
    EXPECT_EQ(ta.LocalPosition(), tb.LocalPosition()) << when;
    EXPECT_TRUE(ta.LocalRotation() == tb.LocalRotation()) << when;
    EXPECT_EQ(ta.LocalScale(), tb.LocalScale()) << when;
    EXPECT_EQ(a.part->ActiveSelf(), b.part->ActiveSelf()) << when;
    EXPECT_EQ(a.animator->CurrentStateName(), b.animator->CurrentStateName()) << when;
    EXPECT_FLOAT_EQ(a.animator->NormalizedTime(), b.animator->NormalizedTime()) << when;
  }

  std::shared_ptr<const AnimatorController> controller_;
};

// One animator stays in view, its twin starts far along the course; whatever the far one lived
// through (its pop, part of a loop, being taken), once brought near it shows what its twin shows.
TEST_F(FarAnimator, ComesNearInThePoseItWouldHaveHad) {
  const Animated near = Make("near", 0.0f);
  const Animated far = Make("far", 500.0f);
  struct Phase {
    std::string what;
    int framesFar;
    bool takeAway;
  };
  const std::vector<Phase> phases = {
      {"through the pop into the loop", 50, false},
      {"part of a loop", 37, false},
      {"taken while far", 45, true},
  };
  for (const Phase& p : phases) {
    far.root->transform().SetPosition({0.0f, 0.0f, 500.0f});
    if (p.takeAway) {
      near.animator->SetBool("Appear", false);
      far.animator->SetBool("Appear", false);
    }
    Frames(p.framesFar);
    if (!p.takeAway) {
      EXPECT_NE(far.part->transform().LocalPosition(), near.part->transform().LocalPosition()) << p.what;
    }
    far.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(12);  // looked at again within ten advances
    ExpectSamePose(near, far, p.what);
  }
}

// A far animator that nothing can change sleeps out of the passes; whatever wakes it (a question
// about its time, a parameter, the camera coming by), it has exactly its twin's time and state.
TEST_F(FarAnimator, AsleepItLeavesThePassesAndWakesWithItsTwinsTime) {
  struct Case {
    std::string what;
    std::function<void(const Animated& near, const Animated& far, GameObject& camera)> wake;
  };
  const std::vector<Case> cases = {
      {"asked for its time", [](const Animated&, const Animated& far, GameObject&) { far.animator->NormalizedTime(); }},
      {"a parameter set", [](const Animated& near, const Animated& far, GameObject&) {
         near.animator->SetBool("Appear", false);
         far.animator->SetBool("Appear", false);
       }},
      {"the camera come near", [](const Animated&, const Animated&, GameObject& camera) {
         camera.transform().SetPosition({10.0f, 0.0f, 500.0f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    GameObject* camera = GameObject::Find("camera");
    const Animated near = Make("near", 0.0f);
    const Animated far = Make("far", 500.0f);
    Frames(30);  // popped and settled into its loop
    auto& system = Runtime::GetSystem<AnimatorSystem>();
    EXPECT_EQ(system.SleepingCount(), 1u);
    Frames(47);
    c.wake(near, far, *camera);
    if (c.what != "the camera come near") {
      EXPECT_EQ(system.SleepingCount(), 0u);
    }
    Frames(12);
    // Exactly: the sleeper caught up on the very frame times its twin lived through.
    EXPECT_EQ(far.animator->NormalizedTime(), near.animator->NormalizedTime());
    if (c.what != "the camera come near") {
      far.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
      Frames(12);
      ExpectSamePose(near, far, c.what);
    }
  }
}

// A bob with two events a pass, the poses at each event noted by a receiver.
constexpr const char* kBeatController = R"({
  "defaultState": "Beat",
  "states": {"Beat": {"duration": 0.5, "loop": true,
    "tracks": [{"path": "part", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.25, [0, 1, 0]], [0.5, [0, 0, 0]]]}],
    "events": [{"time": 0.1, "function": "Up"}, {"time": 0.35, "function": "Down"}]}}
})";

struct Heard {
  std::string function;
  int frame;
  Vector3 pose;
  bool operator==(const Heard&) const = default;
};

class PoseAtEvent : public Behaviour, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const std::string& function) override { log.push_back({function, *frame, part->LocalPosition()}); }
  std::vector<Heard> log;
  const Transform* part = nullptr;
  const int* frame = nullptr;
};

// Far away, the advances between events leave the poses unsampled; each event still comes on its
// frame and sees the pose of its time, and once near the pose is its twin's.
TEST_F(FarAnimator, FarEventsComeOnTheirFramesWithThePosesOfTheirTimes) {
  std::string error;
  auto beat = AnimatorController::Parse(nlohmann::ordered_json::parse(kBeatController), "beat", error);
  ASSERT_TRUE(beat) << error;
  int frame = 0;
  auto make = [&](const std::string& name, float z) {
    Animated a = Make(name, z);
    auto* heard = a.root->AddComponent<PoseAtEvent>();
    heard->part = &a.part->transform();
    heard->frame = &frame;
    a.animator->SetController(beat);
    return std::pair{a, heard};
  };
  const auto [near, nearHeard] = make("near", 0.0f);
  const auto [far, farHeard] = make("far", 500.0f);
  bool differed = false;
  for (frame = 0; frame < 100; ++frame) {
    Frames(1);
    differed = differed || !(far.part->transform().LocalPosition() == near.part->transform().LocalPosition());
  }
  EXPECT_TRUE(differed) << "the far one's poses were sampled between its events";
  ASSERT_EQ(farHeard->log.size(), nearHeard->log.size());
  EXPECT_GE(nearHeard->log.size(), 6u);
  for (size_t i = 0; i < nearHeard->log.size(); ++i) EXPECT_EQ(farHeard->log[i], nearHeard->log[i]) << "event " << i;
  far.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(12);
  ExpectSamePose(near, far, "brought near");
}

// Asleep through frames of many lengths, scaled and not, it catches up on each frame's very time.
TEST_F(FarAnimator, AsleepThroughChangingFrameTimesItWakesWithItsTwinsTime) {
  struct Stretch {
    int frames;
    float dt;
    float timeScale;
  };
  const std::vector<Stretch> stretches = {
      {20, 1.0f / 60.0f, 1.0f}, {7, 1.0f / 30.0f, 1.0f}, {1, 0.05f, 1.0f}, {13, 1.0f / 60.0f, 0.5f},
      {1, 1.0f / 60.0f, 0.0f},  {5, 1.0f / 45.0f, 0.5f}, {3, 0.0f, 1.0f},  {9, 1.0f / 50.0f, 1.0f},
  };
  for (const AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
    SCOPED_TRACE(mode == AnimatorUpdateMode::Normal ? "scaled" : "unscaled");
    Fresh();
    const Animated near = Make("near", 0.0f);
    const Animated far = Make("far", 500.0f);
    near.animator->SetUpdateMode(mode);
    far.animator->SetUpdateMode(mode);
    Frames(30);
    auto& system = Runtime::GetSystem<AnimatorSystem>();
    ASSERT_EQ(system.SleepingCount(), 1u);
    for (const Stretch& s : stretches) {
      Time::SetTimeScale(s.timeScale);
      Frames(s.frames, s.dt);
    }
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(system.SleepingCount(), 1u);
    EXPECT_EQ(far.animator->NormalizedTime(), near.animator->NormalizedTime());
    far.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(12);
    ExpectSamePose(near, far, "after the changing frames");
  }
}

TEST_F(FarAnimator, ACourseTenTimesAsLongKeepsTheSameAnimatorsInThePasses) {
  // The passes' work, counted in animators advanced, does not grow with the far end of the course.
  for (const int far : {10, 100}) {
    SCOPED_TRACE(far);
    Fresh();
    for (int i = 0; i < 5; ++i) Make("near" + std::to_string(i), static_cast<float>(i));
    for (int i = 0; i < far; ++i) Make("far" + std::to_string(i), 100.0f + 20.0f * static_cast<float>(i));
    Frames(40);
    const auto& system = Runtime::GetSystem<AnimatorSystem>();
    EXPECT_EQ(system.AwakeCount(), 5u);
    EXPECT_EQ(system.SleepingCount(), static_cast<size_t>(far));
  }
}

}  // namespace
