/*
 * Drives the engine frame by frame and checks what one frame does: fixed steps, updates, clocks,
 * focus changes, queued work and exceptions. Most tests let one frame pass first so that new
 * behaviours get started, then measure from there. Frames last 1/60 s by default while a fixed
 * step takes 0.02 s, so time left over from one frame counts towards later steps. Journal entries
 * written by the behaviours show the order of the hooks.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/testing/TestInput.h"
#include "support/EngineFixture.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

class FrameLoop : public testing_support::EngineFixture {
 protected:
  Journal j;  // outlives the objects: teardown still calls them
};

struct FixedCounter : Behaviour {
  int fixed = 0;
  int updates = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

// The expected steps are the scaled time divided by 0.02 s: 60 frames at scale 2 give 2 s, hence
// 100 steps.
struct ScaleCase {
  float scale;
  int frames;
  int expectedFixed;
};

class FixedSteps : public FrameLoop, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FixedSteps, AccumulateInScaledTime) {
  const ScaleCase c = GetParam();
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  Frames(1);  // Start
  // The starting frame leaves about 0.0167 s unspent, too little for a step. At scale 1 the total
  // is then 1.0167 s, or 50.8 steps, so rounding can't tip the count of 50. At scale 0.0001, 600
  // frames add just 0.001 s, and the sum stays under 0.02.
  const int before = counter->fixed;
  Time::SetTimeScale(c.scale);
  Frames(c.frames);
  EXPECT_EQ(counter->fixed - before, c.expectedFixed);
  EXPECT_EQ(counter->updates, c.frames + 1);  // frames go on whatever the scale
}

// 60 frames of 1/60 s are one second: 50 steps of 0.02 s at scale 1.
INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(ScaleCase{1.0f, 60, 50}, ScaleCase{2.0f, 60, 100},
                                           ScaleCase{0.5f, 60, 25}, ScaleCase{0.0001f, 600, 0},
                                           ScaleCase{0.0f, 120, 0}));

TEST_F(FrameLoop, TimeScaleStretchesGameTimeNotUnscaledTime) {
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Time::Now(), 0.5f, 1e-4);
  EXPECT_NEAR(Time::UnscaledNow(), 1.0f, 1e-4);
  // Realtime too moves with the frame lengths passed in, so the result doesn't depend on how fast
  // the test runs.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0f, 1e-4);
  EXPECT_EQ(Time::FrameCount(), 60);
}

TEST_F(FrameLoop, LongFramesAreCapped) {
  Frames(1, 5.0f);
  EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime, 1e-6);
}

TEST_F(FrameLoop, OneFrameRunsItsStepsInOrder) {
  GameObject::Create("r")->AddComponent<Recorder>(&j, "r");
  j.entries.clear();
  // Two frames make 0.0333 s; the one step takes 0.02 and leaves 0.0133. Clearing afterwards also
  // drops the entries from starting up.
  Frames(2);  // the second frame has a fixed step
  j.entries.clear();
  Frames(1, 0.01f);  // 0.0133 s were left over: one step now
  EXPECT_EQ(j.entries, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(FrameLoop, FocusChangesReachBehaviours) {
  GameObject::Create("r")->AddComponent<Recorder>(&j, "r");
  testkit::TestInput input;
  Frames(1);
  Runtime::SetInputSource(&input);
  input.Focus(false);
  Frames(1);
  // The input is a local, so the runtime must let go of it before it goes out of scope.
  Runtime::SetInputSource(nullptr);
  EXPECT_EQ(j.Count("r.FocusLost"), 1);
  EXPECT_FALSE(Application::IsFocused());
}

TEST_F(FrameLoop, MainThreadQueueTakesWorkFromAnyThreadAndDrainsEachFrame) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
  });
  // Joining first means the three posts are finished, and an empty list then shows that posting
  // doesn't run the work. The frame runs it on this thread, so order needs no lock.
  worker.join();
  EXPECT_TRUE(order.empty());
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(FrameLoop, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  GameObject::Create("t")->AddComponent<Thrower>();
  Frames(2);
  // The counter was created first and updates before the thrower, so its second update shows that
  // the frame after a throw still ran.
  EXPECT_EQ(counter->updates, 2);
  EXPECT_TRUE(Logged(LogType::Exception, "boom"));
}

}  // namespace

// Behaviours that override only some hooks, of mixed orders: each hook still reaches exactly the
// behaviours that have it, in (order, creation) order, frame after frame, and through a disable
// and enable, and a behaviour started later joins in its place.
struct UpdateOnly : Behaviour {
  UpdateOnly(Journal* j, std::string tag, int order) : j_(j), tag_(std::move(tag)), order_(order) {}
  // Lower numbers run first; equal ones run in order of creation.
  int ExecutionOrder() const override { return order_; }
  void Update() override { j_->entries.push_back(tag_ + ".Update"); }
  Journal* j_;
  std::string tag_;
  int order_;
};

struct LateOnly : Behaviour {
  LateOnly(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
  void LateUpdate() override { j_->entries.push_back(tag_ + ".LateUpdate"); }
  Journal* j_;
  std::string tag_;
};

TEST_F(FrameLoop, EachHookReachesTheBehavioursThatHaveItInOrder) {
  auto* go = GameObject::Create("mixed");
  go->AddComponent<LateOnly>(&j, "l");
  auto* u2 = go->AddComponent<UpdateOnly>(&j, "u2", 2);
  go->AddComponent<Recorder>(&j, "r", 1);
  go->AddComponent<UpdateOnly>(&j, "u0", -1);
  Frames(1);
  // Runs one frame and returns its entries without the fixed updates, which appear in some frames
  // and not in others because 1/60 s is shorter than a step.
  auto frame = [&] {
    j.entries.clear();
    Frames(1);
    std::vector<std::string> e;
    for (const auto& x : j.entries) {
      if (x.find("FixedUpdate") == std::string::npos) e.push_back(x);
    }
    return e;
  };
  // Sorted by order -1, 1, 2 and not by creation, where u2 came before r and u0.
  const std::vector<std::string> all = {"u0.Update", "r.Update", "u2.Update", "l.LateUpdate", "r.LateUpdate"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), all);

  u2->SetEnabled(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{"u0.Update", "r.Update", "l.LateUpdate", "r.LateUpdate"}));
  // Enabling again must put u2 back in its sorted place.
  u2->SetEnabled(true);
  EXPECT_EQ(frame(), all);

  // Shares order 1 with r but is created later, so it belongs after r and still before u2.
  go->AddComponent<UpdateOnly>(&j, "u1", 1);
  Frames(1);  // its Start
  EXPECT_EQ(frame(), (std::vector<std::string>{"u0.Update", "r.Update", "u1.Update", "u2.Update", "l.LateUpdate",
                                               "r.LateUpdate"}));
  Object::Destroy(u2);
  // The destroy is carried out in this frame, and u2 must not be used from here on.
  Frames(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"u0.Update", "r.Update", "u1.Update", "l.LateUpdate", "r.LateUpdate"}));
}
