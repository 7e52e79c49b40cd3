/*
 * Checks the helpers that drive the engine from a test: finding objects by path, stepping whole
 * frames, and feeding in touches and acceleration. It also covers the rule by which a path matches
 * the end of another. That rule exists as a function on strings and as a method on an object, and
 * the last test holds the two to the same answers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/Stepping.h"
#include "engine/testing/TestInput.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Testkit : public testing_support::EngineFixture {};

TEST_F(Testkit, FindByPathMatchesWholeNamesFromTheEnd) {
  GameObject* window = GameObject::Create("gdprWindow");
  GameObject* button = GameObject::Create("submitButton", &window->transform());
  // A name that merely ends in the wanted one; a match on bare text could return this object in
  // place of the button.
  GameObject::Create("xsubmitButton");
  EXPECT_EQ(testkit::FindByPath("gdprWindow/submitButton"), button);
  EXPECT_EQ(testkit::FindByPath("submitButton"), button);
  // This is the end of the button's path as text, but it starts in the middle of the name
  // gdprWindow, so it must not match.
  EXPECT_EQ(testkit::FindByPath("Window/submitButton"), nullptr);
  EXPECT_EQ(testkit::FindByPath("nothing"), nullptr);
}

TEST_F(Testkit, StepSecondsTakesWholeHeadlessFrames) {
  testkit::StepSeconds(1.0f);
  // One second makes 60 frames, so a headless frame lasts a sixtieth of a second; three more make
  // 63.
  EXPECT_EQ(Time::FrameCount(), 60);
  testkit::StepFrames(3);
  EXPECT_EQ(Time::FrameCount(), 63);
}

TEST_F(Testkit, TestInputGivesTouchCountsAndAccelerationFromTheNextFrame) {
  testkit::TestInput input;
  Runtime::SetInputSource(&input);
  input.Touches(3);
  input.Accelerate({0.2f, -0.9f, 2.5f});
  // What is set on the source shows in Input only once a frame has been stepped.
  EXPECT_EQ(Input::TouchCount(), 0);
  testkit::StepFrames(1);
  EXPECT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::Acceleration(), (Vector3{0.2f, -0.9f, 2.5f}));
  // Lifting the fingers while the pointer is held leaves the held one.
  input.Press({10, 10});
  input.Touches(0);
  testkit::StepFrames(2);
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::Acceleration(), (Vector3{0.2f, -0.9f, 2.5f}));
  // The runtime holds the address of a local, so it must let go of it before this test returns.
  Runtime::SetInputSource(nullptr);
}

TEST(PathEndsWith, MatchesWholeNames) {
  EXPECT_TRUE(PathEndsWith("Canvas/gdprWindow/submitButton", "gdprWindow/submitButton"));
  EXPECT_TRUE(PathEndsWith("submitButton", "submitButton"));
  EXPECT_FALSE(PathEndsWith("Canvas/xgdprWindow/submitButton", "gdprWindow/submitButton"));
  EXPECT_FALSE(PathEndsWith("Canvas/submitButton2", "submitButton"));
  // An empty path matches nothing, although an empty text is the end of every text.
  EXPECT_FALSE(PathEndsWith("Canvas", ""));
}

// The object's own test, read along its parents, answers as the test on its built path, names
// with '/' in them included.
TEST(PathEndsWith, OnAnObjectAnswersAsOnItsPath) {
  // A plain TEST has no fixture to clear the runtime, so this one resets it before and after.
  Runtime::Reset();
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* window = GameObject::Create("gdprWindow", &canvas->transform());
  GameObject* button = GameObject::Create("submitButton", &window->transform());
  GameObject* odd = GameObject::Create("a/b", &window->transform());
  GameObject* unnamed = GameObject::Create("", &button->transform());
  // The object named "a/b" has a path ending in gdprWindow/a/b, so "b" is worth asking although no
  // object has that name. The unnamed child's path ends in "submitButton/", which is what the
  // entries with a closing slash are for.
  const char* paths[] = {"submitButton", "gdprWindow/submitButton", "Canvas/gdprWindow/submitButton",
                         "/Canvas/gdprWindow/submitButton", "x/Canvas/gdprWindow/submitButton", "Button",
                         "Window/submitButton", "gdprWindow/", "/submitButton", "", "b", "a/b",
                         "gdprWindow/a/b", "/b", "Canvas", "s/", "submitButton/", "/", "Canvas/gdprWindow"};
  for (GameObject* o : {canvas, window, button, odd, unnamed}) {
    for (const char* p : paths) {
      EXPECT_EQ(o->PathEndsWith(p), PathEndsWith(o->Path(), p)) << "'" << o->Path() << "' ends with '" << p << "'";
    }
  }
  Runtime::Reset();
}

}  // namespace
