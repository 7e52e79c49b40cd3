/*
 * Runs an Animator through the states of a JSON controller and checks the events it fires, the
 * transitions it takes and the values its tracks write, then what loading a controller refuses and
 * shares. The fixture builds a small object tree whose names match the track paths, and a receiver
 * on the animated object writes events with their frame numbers into one list. Playback tests set
 * parameters or call Play, run frames of chosen length, then compare the list, the state and the
 * objects. Expected frame numbers count from the start of a test, so an added frame shifts those
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ColorTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Frames of 1/64 s, exact in binary, so times add up without rounding.
constexpr float kTick = 1.0f / 64.0f;

class EventLog : public Behaviour, public AnimationEventReceiver {
 public:
  // The list is borrowed and has to outlive the component. Several receivers may share one list,
  // as the object built late does with the fixture's.
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnAnimationEvent(const std::string& function) override {
    // Written down before the hook runs, so an event whose handler switches state or deactivates
    // the object is still in the list.
    log_->push_back(function + "@" + std::to_string(Time::FrameCount()));
    // Calling an empty std::function throws, and the hook stays unset except in tests that act in
    // the middle of an event.
    if (onEvent) onEvent(function);
  }
  std::function<void(const std::string&)> onEvent;

 private:
  std::vector<std::string>* log_;
};

class Tint : public Component, public ColorTarget {
 public:
  // The return type needs its namespace: inside the class, the plain name Color means this method.
  engine::Color Color() const override { return color; }
  void SetColor(engine::Color c) override { color = c; }
  // Unequal channels with full alpha let a test tell a track that writes alpha alone from one that
  // writes the whole colour.
  engine::Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

// The sample controller of tests/engine/data on a pickup with a glow and a spark below it.
class AnimatorTest : public testing_support::EngineFixture {
 protected:
  std::vector<std::string> events;
  GameObject* pickup = nullptr;
  GameObject* glow = nullptr;
  GameObject* spark = nullptr;
  Animator* anim = nullptr;
  EventLog* receiver = nullptr;
  Tint* tint = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    Resources::SetOverlayDir(SKYSWING_SOURCE_DIR "/tests/engine/data");
    pickup = GameObject::Create("pickup");
    // The object names matter: tracks find their targets by path below the animator, such as
    // 'Glow/Spark'.
    glow = GameObject::Create("Glow", &pickup->transform());
    tint = glow->AddComponent<Tint>();
    spark = GameObject::Create("Spark", &glow->transform());
    anim = pickup->AddComponent<Animator>();
    anim->SetController(AnimatorController::Load("animations/TestController.json"));
    // A fatal failure in SetUp keeps gtest from running the test body, so tests use the controller
    // without checking it for null.
    ASSERT_NE(anim->Controller(), nullptr);
    receiver = pickup->AddComponent<EventLog>(&events);
  }
  void TearDown() override {
    Resources::SetOverlayDir("");
    EngineFixture::TearDown();
  }
  void Ticks(int n) { Frames(n, kTick); }
};

// A state already receives the time of the frame that enters it, so after frame n Shown stands at
// n/64 s; frame 16 gives 0.25 s. The run stops at most two ticks into Pulse, before its first
// event 0.05 s in, which keeps the list at four entries.
TEST_F(AnimatorTest, EventsFireAtTheirTimesOnce) {
  anim->SetBool("Appear", true);
  Ticks(66);
  // Shown starts in frame 1; its events at 0, 0.25, 0.5 and 1 s fall in frames 1, 16, 32 and 64.
  EXPECT_EQ(events, (std::vector<std::string>{"Action1@1", "Action2@16", "Action3@32", "CompleteAnim@64"}));
  EXPECT_TRUE(anim->IsInState("Pulse"));  // its exit time, in the next frame
}

TEST_F(AnimatorTest, ALargeFrameStepFiresEveryEventItJumpsOverOnceInOrder) {
  // With the cap, the 2 s step would reach only the events at 0 and 0.25 s.
  anim->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);  // the scaled frame is capped at 1/3 s
  anim->SetBool("Appear", true);
  Frames(1, 2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"Action1@1", "Action2@1", "Action3@1", "CompleteAnim@1"}));
  // The second by which the last step overshot Shown is not handed on to Pulse, or Pulse would
  // have fired too. At speed 2 this frame moves it 0.02 s, short of its event at 0.1 s of state
  // time.
  Frames(1, 0.01f);
  EXPECT_TRUE(anim->IsInState("Pulse"));
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(AnimatorTest, ALoopFiresItsEventOncePerPassHoweverTheTimeComes) {
  anim->SetBool("Appear", true);
  anim->SetBool("Hurry", true);
  anim->Play("Pulse");  // 0.4 s at speed 2: a pass every 0.2 s, the event 0.05 s into each
  // One second covers the events at 0.05, 0.25, 0.45, 0.65 and 0.85 s; the next, at 1.05 s, falls
  // outside.
  Ticks(64);
  EXPECT_EQ(events.size(), 5u);
  events.clear();
  anim->Play("Pulse", 0.0f);
  // Advance moves this animator alone and leaves the global frame count at 64, so all five events
  // carry that number.
  anim->Advance(1.0f);
  EXPECT_EQ(events, std::vector<std::string>(5, "Action4@64"));
}

TEST_F(AnimatorTest, TransitionsFollowTheBools) {
  Ticks(1);
  EXPECT_TRUE(anim->IsInState("Hidden"));
  anim->SetBool("Appear", true);
  Ticks(1);
  EXPECT_TRUE(anim->IsInState("Shown"));
  anim->SetBool("Appear", false);
  Ticks(1);
  EXPECT_TRUE(anim->IsInState("Hidden"));  // from any state
  Ticks(5);
  EXPECT_TRUE(anim->IsInState("Hidden"));  // not entered again and again
  EXPECT_GT(anim->NormalizedTime(), 0.0f);

  anim->SetBool("Hurry", true);  // keeps the any-state transition off
  anim->Play("Intro");
  // Eight frames have run by now. Intro's event is reached on its 20th tick, at 0.3125 s, hence
  // frame 28 below; the exit follows in frame 29.
  Ticks(19);  // 0.3 s are 19.2 frames
  EXPECT_TRUE(anim->IsInState("Intro"));
  Ticks(2);
  EXPECT_TRUE(anim->IsInState("Shown"));  // exit time, no condition
  EXPECT_EQ(std::count(events.begin(), events.end(), "Action5@28"), 1);
  EXPECT_TRUE(anim->GetBool("Hurry"));
}

TEST_F(AnimatorTest, AnUnscaledAnimatorRunsAtTimeScaleZero) {
  GameObject* other = GameObject::Create("other");
  Animator* scaled = other->AddComponent<Animator>();
  scaled->SetController(AnimatorController::Load("animations/TestController.json"));
  anim->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  anim->SetBool("Appear", true);
  scaled->SetBool("Appear", true);
  Time::SetTimeScale(0.0f);
  Ticks(32);
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-5f);
  EXPECT_TRUE(scaled->IsInState("Shown"));  // transitions need no time
  EXPECT_EQ(scaled->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, TracksDriveScaleActivePositionAndColour) {
  anim->SetBool("Appear", true);
  Ticks(32);  // Shown at 0.5 s
  EXPECT_EQ(pickup->transform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(glow->ActiveSelf());
  EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
  EXPECT_FLOAT_EQ(tint->color.g, 0.4f);  // alpha leaves the colour alone
  EXPECT_EQ(spark->transform().LocalPosition(), (Vector3{0.0f, 2.0f, 0.0f}));
  Ticks(16);  // 0.75 s
  EXPECT_EQ(spark->transform().LocalPosition(), (Vector3{0.0f, 2.0f, 2.0f}));

  anim->SetBool("Appear", false);
  // Eight ticks put Hidden at 0.125 s and the 24 after them at 0.5 s, so the active flag is seen
  // on both sides of its switch.
  Ticks(8);  // Hidden: active until 0.25 s, scale shrinking to 0 at 0.5 s
  EXPECT_TRUE(glow->ActiveSelf());
  Ticks(24);
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_EQ(pickup->transform().LocalScale(), (Vector3{0.0f, 0.0f, 0.0f}));

  anim->SetBool("Appear", true);
  anim->SetBool("Hurry", true);
  anim->Play("Pulse");
  Ticks(7);  // 0.109 s at speed 2: 0.21875 s into the 0.4 s colour ramp
  // u is 0.546875, so red has fallen to 0.453125, blue has risen to 0.546875 and alpha, on its way
  // from 1 to 0.5, is 0.7265625.
  const float u = 0.21875f / 0.4f;
  EXPECT_NEAR(tint->color.r, 1.0f - u, 1e-5f);
  EXPECT_NEAR(tint->color.b, u, 1e-5f);
  EXPECT_NEAR(tint->color.a, 1.0f - 0.5f * u, 1e-5f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezes) {
  anim->SetSpeed(2.0f);
  anim->SetBool("Appear", true);
  Ticks(32);
  EXPECT_EQ(events.back(), "CompleteAnim@32");
  anim->SetSpeed(0.0f);
  // Shown reached its exit time in frame 32, so even a frame at speed 0 moves on to Pulse; the
  // time is read only after that change.
  Ticks(1);
  EXPECT_TRUE(anim->IsInState("Pulse"));
  const float frozen = anim->NormalizedTime();
  Ticks(20);
  EXPECT_EQ(anim->NormalizedTime(), frozen);
  anim->SetBool("Appear", false);
  Ticks(1);
  EXPECT_TRUE(anim->IsInState("Hidden"));  // a frozen animator still changes state
  // A negative speed is stored as 0, so playback cannot run backwards.
  anim->SetSpeed(-1.0f);
  EXPECT_EQ(anim->Speed(), 0.0f);
}

TEST_F(AnimatorTest, PlayStartsAStateUnlessItIsPlaying) {
  anim->SetBool("Appear", true);
  anim->SetBool("Hurry", true);
  anim->Play("Shown");
  Ticks(20);
  anim->Play("Shown");  // playing: goes on
  // Shown lasts 1 s, so its normalized time equals its seconds: 20/64 is 0.3125.
  EXPECT_NEAR(anim->NormalizedTime(), 20 * kTick, 1e-6f);
  anim->Play("Shown", 0.0f);  // restarts, and its start event fires again
  Ticks(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Action1@1") + std::count(events.begin(), events.end(), "Action1@21"), 2);
  // Entering a state includes an event lying exactly on the start point, just as Action1 at 0
  // fires on a normal start.
  anim->Play("Shown", 0.5f);  // from halfway: the event at 0.5 s is due at once
  Ticks(1);
  EXPECT_EQ(events.back(), "Action3@22");
  anim->Play("Nowhere");
  EXPECT_TRUE(Logged(LogType::Warning, "state 'Nowhere' does not exist"));
  EXPECT_TRUE(anim->IsInState("Shown"));
}

TEST_F(AnimatorTest, AHandlerThatStartsAnotherStateEndsTheOldStatesEvents) {
  anim->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  anim->SetBool("Appear", true);
  anim->SetBool("Hurry", true);
  receiver->onEvent = [&](const std::string& f) {
    if (f == "Action2") anim->Play("Intro");
  };
  Frames(1, 2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"Action1@1", "Action2@1"}));
  EXPECT_TRUE(anim->IsInState("Intro"));
  // The rest of the 2 s frame was not spent on Intro, or Action5 would already have come in frame
  // 1.
  Frames(1, 0.5f);
  EXPECT_EQ(events.back(), "Action5@2");
}

TEST_F(AnimatorTest, AHandlerThatDeactivatesTheObjectStopsTheRest) {
  anim->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  anim->SetBool("Appear", true);
  receiver->onEvent = [&](const std::string& f) {
    if (f == "Action1") pickup->SetActive(false);
  };
  Frames(1, 2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"Action1@1"}));
  // The 2 s step counted in full although only its first event was delivered, and these three
  // seconds add nothing while the object is inactive. The normalized time therefore stays at 2.
  Frames(3, 1.0f);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(anim->IsInState("Shown"));
  EXPECT_NEAR(anim->NormalizedTime(), 2.0f, 1e-6f);
  pickup->SetActive(true);  // goes on where it was: past Shown's end, so on to Pulse
  // A frame of no length is enough, because exit times are checked even when no time passes.
  Frames(1, 0.0f);
  EXPECT_TRUE(anim->IsInState("Pulse"));
}

TEST_F(AnimatorTest, MissingTargetsAndReceiversWarnOnce) {
  Destroy(spark);
  Destroy(receiver);
  Frames(1);
  anim->SetBool("Appear", true);
  // About two of these 3.125 s belong to Pulse, so some ten events find no receiver, yet one
  // warning is expected.
  Ticks(200);  // Shown, then Pulse fires Action4 every 0.2 s
  auto count = [&](const std::string& part) {
    return std::count_if(log_.begin(), log_.end(), [&](const auto& l) { return l.second.find(part) != std::string::npos; });
  };
  EXPECT_EQ(count("'Glow/Spark'"), 1);
  EXPECT_EQ(count("'Action4'"), 1);
  anim->SetBool("Nope", true);
  EXPECT_TRUE(Logged(LogType::Warning, "parameter 'Nope' does not exist"));
}

TEST_F(AnimatorTest, ABuilderMayAddTheAnimatedObjectsAfterTheController) {
  GameObject* root = GameObject::Create("late");
  root->AddComponent<EventLog>(&events);
  Animator* a = root->AddComponent<Animator>();
  // Neither track path exists yet at this point. Looking the targets up here and warning at once
  // would break builders that add children later.
  a->SetController(AnimatorController::Load("animations/TestController.json"));
  GameObject* lateGlow = GameObject::Create("Glow", &root->transform());
  lateGlow->AddComponent<Tint>();
  GameObject::Create("Spark", &lateGlow->transform());
  a->SetBool("Appear", true);
  Ticks(2);
  EXPECT_FALSE(Logged(LogType::Warning, "late"));
}

TEST_F(AnimatorTest, AnyAnimatorSpeedKeepsTheStateTimeFiniteAndEventsBounded) {
  anim->SetBool("Appear", true);
  anim->SetBool("Hurry", true);
  anim->Play("Pulse");  // a loop of 0.4 s at speed 2, an event each pass
  // Infinity is a speed that still plays and fires events, while NaN and negative values become 0.
  anim->SetSpeed(std::numeric_limits<float>::infinity());
  Ticks(3);
  EXPECT_TRUE(std::isfinite(anim->NormalizedTime()));
  EXPECT_TRUE(std::isfinite(tint->color.r));
  // A loop fires at most 100 passes' events in one advance, however far it jumps.
  const auto fired = std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("Action4", 0) == 0; });
  EXPECT_GT(fired, 0);
  // Three ticks of at most 100 passes each.
  EXPECT_LE(fired, 300);
  anim->SetSpeed(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(anim->Speed(), 0.0f);
  anim->SetSpeed(-1.0f);
  EXPECT_EQ(anim->Speed(), 0.0f);
}

TEST_F(AnimatorTest, LoadRefusesNumbersBeyondADoubleWithoutAborting) {
  testing_support::TempDir temp;
  std::filesystem::create_directories(temp / "animations");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(temp / "animations" / "Beyond.json") << R"({"states": {"S": {"duration": 1e400}}})";
  std::ofstream(temp / "animations" / "Plain.json") << "1e400";
  Resources::SetOverlayDir(temp.Path().string());
  // 1e400 lies beyond the largest double, about 1.8e308, and the JSON library throws out_of_range.
  // Load has to turn that into a null pointer and a logged error, for a number inside an object as
  // well as a bare one.
  EXPECT_EQ(AnimatorController::Load("animations/Beyond.json"), nullptr);
  EXPECT_EQ(AnimatorController::Load("animations/Plain.json"), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "Beyond.json: [json.exception.out_of_range"));
  EXPECT_TRUE(Logged(LogType::Error, "Plain.json"));
}

TEST_F(AnimatorTest, LoadReportsMissingFilesAndSharesWhatItRead) {
  // Compares pointers: loading the same path again gives the same controller object, also through
  // the SetController overload that takes a path.
  EXPECT_EQ(AnimatorController::Load("animations/TestController.json"), anim->Controller());
  Animator* other = GameObject::Create("other")->AddComponent<Animator>();
  other->SetController("animations/TestController.json");
  EXPECT_EQ(other->Controller(), anim->Controller());
  other->SetController(nullptr);
  EXPECT_EQ(other->CurrentStateName(), "");
  // With no controller there is no state to move; the call only has to return without crashing.
  other->Advance(1.0f);
  EXPECT_EQ(AnimatorController::Load("animations/Missing.json"), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "animations/Missing.json not found"));
}

}  // namespace
