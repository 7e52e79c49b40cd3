/*
 * Tests the input script language from text to effect. The first tests hand text to
 * ParseInputScript and check the error or the action list it returns. The fixture tests then wrap
 * such actions in a ScriptInputSource, install it through Runtime::SetInputSource and step frames
 * until the scripted times have passed, reading the outcome through Input, Runtime::Failure or the
 * log. The source is a local of each test and is installed by address, so each test puts nullptr
 * back before the source goes out of scope. Key names are checked in both directions at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The message is only a fragment: the test searches for it inside the full error text, so the
// wording around it may change freely.
struct BadLine {
  const char* script;
  int line;
  const char* message;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// An error discards the whole script, not just the bad line: "1 press\n0.5 release" has a good
// first line, yet no action may come back.
TEST_P(InputScriptErrors, NameTheLine) {
  const BadLine c = GetParam();
  const InputScriptParse parsed = ParseInputScript(c.script);
  ASSERT_TRUE(parsed.error.has_value());
  EXPECT_EQ(parsed.error->line, c.line);
  EXPECT_NE(parsed.error->message.find("line " + std::to_string(c.line)), std::string::npos);
  EXPECT_NE(parsed.error->message.find(c.message), std::string::npos) << parsed.error->message;
  EXPECT_TRUE(parsed.actions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(BadLine{"1 jump", 1, "unknown action 'jump'"},
                      BadLine{"# comment\n\nabc press", 3, "not a time"},
                      BadLine{"1 press\n0.5 release", 2, "backwards"},
                      BadLine{"1 press 10", 1, "x y"},
                      BadLine{"1 click", 1, "object path"},
                      BadLine{"1 key banana", 1, "unknown key"},
                      BadLine{"1 focus away", 1, "lost"},
                      BadLine{"1 quit now", 1, "no arguments"},
                      BadLine{"-1 press", 1, "not a time"},
                      BadLine{"2", 1, "action must follow"},
                      BadLine{"1 touches", 1, "whole number of fingers"},
                      BadLine{"1 touches -1", 1, "whole number of fingers"},
                      BadLine{"1 touches 11", 1, "from 0 to 10"},
                      BadLine{"1 touches 1.5", 1, "whole number of fingers"},
                      BadLine{"1 accel 0 -1", 1, "x y z"},
                      BadLine{"1 accel 0 -1 nan", 1, "x y z"},
                      BadLine{"1 accel 0 1e39 0", 1, "x y z"}));

// A message must stay readable whatever the script holds, so an overlong word is shortened and its
// full length given instead.
TEST(InputScriptParse, AHugeWordIsEchoedCutShort) {
  const std::string huge(100000, 'j');
  // The huge word stands in turn as the action, the time and the key name, since each of these is
  // echoed in its own error.
  for (const std::string& script : {"1 " + huge, huge + " press", "1 key " + huge}) {
    const InputScriptParse parsed = ParseInputScript(script);
    ASSERT_TRUE(parsed.error);
    EXPECT_LT(parsed.error->message.size(), 200u);
    EXPECT_NE(parsed.error->message.find("(100000 characters)"), std::string::npos) << parsed.error->message;
  }
  // An ordinary path is short enough to be echoed whole.
  EXPECT_EQ(EchoOf("gdprWindow/submitButton"), "gdprWindow/submitButton");
}

// Covers comments on their own line and after an action, and three actions sharing the time 4:
// times may repeat, they just may not go backwards.
TEST(InputScriptParse, ReadsEveryAction) {
  const auto parsed = ParseInputScript(
      "# a whole run\n"
      "0.5 press 10 20\n"
      "1 release   # let go\n"
      "1.5 tap\n"
      "2 click gdprWindow/submitButton\n"
      "2.5 key Escape\n"
      "3 focus lost\n"
      "3.5 focus gained\n"
      "4 quit\n"
      "4 touches 2\n"
      "4 accel 0.5 -1 2\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  ASSERT_EQ(parsed.actions.size(), 10u);
  EXPECT_EQ(parsed.actions[0].kind, ScriptAction::Kind::Press);
  EXPECT_EQ(*parsed.actions[0].position, (Vector2{10, 20}));
  EXPECT_EQ(parsed.actions[3].path, "gdprWindow/submitButton");
  EXPECT_EQ(parsed.actions[4].key, KeyCode::Escape);
  EXPECT_EQ(parsed.actions[7].kind, ScriptAction::Kind::Quit);
  EXPECT_EQ(parsed.actions[7].line, 9);
  EXPECT_EQ(parsed.actions[8].kind, ScriptAction::Kind::Touches);
  EXPECT_EQ(parsed.actions[8].touches, 2);
  EXPECT_EQ(parsed.actions[9].kind, ScriptAction::Kind::Accel);
  EXPECT_EQ(parsed.actions[9].acceleration, (Vector3{0.5f, -1, 2}));
}

class ScriptedInput : public testing_support::EngineFixture {};

TEST_F(ScriptedInput, PressHoldReleaseAndTapReachInput) {
  auto parsed = ParseInputScript("0.1 press 5 6\n0.2 release\n0.3 tap\n0.4 key escape\n");
  ScriptInputSource source(parsed.actions);
  Runtime::SetInputSource(&source);
  // Down is tested before up, so a press and release seen in one frame would still be recorded in
  // that order.
  struct Probe : Behaviour {
    std::vector<std::string> seen;
    void Update() override {
      if (Input::GetMouseButtonDown(0)) seen.push_back("down");
      if (Input::GetMouseButtonUp(0)) seen.push_back("up");
      if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("escape");
    }
  };
  auto* probe = GameObject::Create("p")->AddComponent<Probe>();
  // Zero means "no press seen yet". That works here because the scripted press is at 5 6, and it
  // keeps the later tap from overwriting the first position.
  Vector3 pressedAt;
  // Thirty frames at 60 a second make 0.5 s, enough to pass the last action at 0.4.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (Input::GetMouseButtonDown(0) && pressedAt == Vector3{}) pressedAt = Input::MousePosition();
  }
  Runtime::SetInputSource(nullptr);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up", "down", "up", "escape"}));
  EXPECT_EQ(pressedAt, (Vector3{5, 6, 0}));
  EXPECT_TRUE(source.Finished());
}

// Each sample time lies between two scripted times, so it reads a value that was set earlier and
// has to persist. At 0.35 the touches are already back to 0 while the acceleration from 0.1 still
// holds.
TEST_F(ScriptedInput, TouchesAndAccelerationHoldFromTheirTimeUntilChanged) {
  auto parsed = ParseInputScript("0.1 touches 2\n0.1 accel 0 -1 3\n0.3 touches 0\n0.4 accel 0.5 -1 0\n");
  ScriptInputSource source(parsed.actions);
  Runtime::SetInputSource(&source);
  struct Expect {
    float at;
    int touches;
    Vector3 acceleration;
  };
  // Before the script says anything the device lies still, face up.
  const Expect expected[] = {{0.05f, 0, {0, -1, 0}}, {0.2f, 2, {0, -1, 3}}, {0.35f, 0, {0, -1, 3}}, {0.5f, 0, {0.5f, -1, 0}}};
  // The clock only runs forward, so the rows must stay in ascending order of time.
  for (const Expect& e : expected) {
    while (Time::UnscaledNow() < e.at) Frames(1);
    EXPECT_EQ(Input::TouchCount(), e.touches) << "at " << e.at;
    EXPECT_EQ(Input::Acceleration(), e.acceleration) << "at " << e.at;
  }
  Runtime::SetInputSource(nullptr);
  EXPECT_TRUE(source.Finished());
}

TEST_F(ScriptedInput, ClickWithoutAButtonFailsTheRunAfterTheTimeout) {
  auto parsed = ParseInputScript("0 click nowhere/button\n");
  ScriptInputSource source(parsed.actions);
  Runtime::SetInputSource(&source);
  // Stops five frames short of the timeout; the ten frames below then end five past it. A timeout
  // of 2 s would give 115 frames and then 125.
  Frames(static_cast<int>(Input::ClickTimeout * 60) - 5);
  EXPECT_FALSE(Runtime::Failure());
  Frames(10);
  // Must be an ASSERT, as the next line dereferences the failure.
  ASSERT_TRUE(Runtime::Failure());
  EXPECT_NE(Runtime::Failure()->find("nowhere/button"), std::string::npos);
  Runtime::SetInputSource(nullptr);
}

TEST_F(ScriptedInput, ClickIsResolvedByTheInstalledResolver) {
  auto parsed = ParseInputScript("0 click ok\n");
  ScriptInputSource source(parsed.actions);
  Runtime::SetInputSource(&source);
  int tries = 0;
  // Answers false twice and true on the third try, like a button that appears late. The count must
  // still be 3 after ten frames, so a click that has succeeded is not asked for again.
  Input::SetClickResolver([&](const std::string& path) { return path == "ok" && ++tries == 3; });
  Frames(10);
  EXPECT_EQ(tries, 3);
  EXPECT_FALSE(Runtime::Failure());
  Runtime::SetInputSource(nullptr);
}

// A throwing handler means the button was found and pressed. Trying again would run the broken
// handler each time, so one try is all that is allowed, and the run itself does not fail.
TEST_F(ScriptedInput, ClickWhoseHandlerThrowsIsLoggedAndCountsAsDone) {
  auto parsed = ParseInputScript("0 click ok\n");
  ScriptInputSource source(parsed.actions);
  Runtime::SetInputSource(&source);
  int tries = 0;
  // The return type is spelled out because the body only throws; without it the lambda would
  // return void.
  Input::SetClickResolver([&](const std::string&) -> bool {
    ++tries;
    throw std::runtime_error("button handler broke");
  });
  EXPECT_NO_THROW(Frames(10));
  EXPECT_EQ(tries, 1);
  EXPECT_FALSE(Runtime::Failure());
  EXPECT_TRUE(Logged(LogType::Exception, "button handler broke"));
  Runtime::SetInputSource(nullptr);
}

}  // namespace

namespace {

// Walks the enum by number, so each value from Escape to F12 needs a name that reads back as the
// same key. A key added between them without a name breaks this test.
TEST(KeyNames, EveryKeyRoundTripsThroughItsScriptName) {
  for (int k = static_cast<int>(engine::KeyCode::Escape); k <= static_cast<int>(engine::KeyCode::F12); ++k) {
    const auto key = static_cast<engine::KeyCode>(k);
    const std::string name = engine::KeyCodeName(key);
    EXPECT_EQ(engine::KeyCodeFromName(name), key) << name;
  }
  EXPECT_EQ(engine::KeyCodeFromName("`"), engine::KeyCode::BackQuote);
  // Names are read without regard to case.
  EXPECT_EQ(engine::KeyCodeFromName("ESCAPE"), engine::KeyCode::Escape);
  EXPECT_FALSE(engine::KeyCodeFromName("f13"));
  EXPECT_FALSE(engine::KeyCodeFromName("f4294967297"));  // must not wrap round to f1
  // This number does not fit even a signed 64-bit integer, so the reader has to notice the
  // overflow rather than use a clipped value.
  EXPECT_FALSE(engine::KeyCodeFromName("f99999999999999999999"));
  // A word of two letters must not be taken for the key of its first letter.
  EXPECT_FALSE(engine::KeyCodeFromName("ab"));
}

}  // namespace

namespace {

class ScriptedInputEdges : public testing_support::EngineFixture {};

// A release carries no position of its own and happens where the press was. Zero coordinates are a
// real place here and must not be mistaken for "no position given".
TEST_F(ScriptedInputEdges, ReleaseHappensWhereThePressWasEvenAtTheOrigin) {
  auto parsed = engine::ParseInputScript("0 press 0 0\n0.1 release\n");
  engine::ScriptInputSource source(parsed.actions);
  engine::Runtime::SetInputSource(&source);
  bool released = false;
  // Ten frames reach about 0.17 s, past the release at 0.1; the loop ends early so that the
  // position is checked in the very frame of the release.
  for (int i = 0; i < 10 && !released; ++i) {
    Frames(1);
    if (engine::Input::GetMouseButtonUp(0)) {
      released = true;
      EXPECT_EQ(engine::Input::MousePosition(), (engine::Vector3{0, 0, 0}));
    }
  }
  engine::Runtime::SetInputSource(nullptr);
  EXPECT_TRUE(released);
}

// Both clicks are due at time 0, but the second has to wait for the first. The first alone waits
// over 8 s without failing, which holds only while Input::ClickTimeout is longer than that.
TEST_F(ScriptedInputEdges, EachQueuedClickGetsItsFullWaitFromWhenItsTurnComes) {
  auto parsed = engine::ParseInputScript("0 click first\n0 click second\n");
  engine::ScriptInputSource source(parsed.actions);
  engine::Runtime::SetInputSource(&source);
  // "first" appears only after 8 s; "second" exists from then on.
  engine::Input::SetClickResolver([](const std::string&) { return engine::Time::UnscaledNow() > 8.0f; });
  // Twelve seconds of frames, leaving about four after the resolver starts to say yes.
  Frames(60 * 12);
  engine::Runtime::SetInputSource(nullptr);
  EXPECT_FALSE(engine::Runtime::Failure());
}

}  // namespace
