/*
 * Tests the log console by writing through the engine's log, running a frame and then reading the
 * console's list of entries. The base fixture attaches scripted input and empties the list, so a
 * test sees just its own messages. A second fixture builds on it to open and close the window by
 * shaking, with made-up acceleration and finger counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/testing/TestInput.h"
#include "game/core/StringFormat.h"
#include "game/debug/Console.h"
#include "tests/game/support/GameFixture.h"

using TAK::Main::DebugTools::Console;
using TAK::Main::DebugTools::Log;
using engine::LogType;
using TAK::Common::StringFormat;

namespace {
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return StringFormat::Format(format, args...);
}
}  // namespace

namespace {

class ConsoleWindow : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::Runtime::SetInputSource(&input_);
    console_ = engine::GameObject::Create("console")->AddComponent<Console>();
    Frames(1);
    console_->logs.clear();  // whatever the set-up logged
  }
  // Writes each entry as its message, an x and its count, so "same" logged three times in a row
  // reads "samex3".
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const Log& log : console_->logs) out.push_back(log.message + "x" + std::to_string(log.count));
    return out;
  }
  engine::testkit::TestInput input_;
  Console* console_ = nullptr;
};

// A repeat merges only with the entry directly before it. The last "same" follows "other" and
// therefore gets its own entry with a count of 1.
TEST_F(ConsoleWindow, RepeatedMessagesMergeAndAnInterleavedOneStartsANewEntry) {
  for (int i = 0; i < 3; ++i) engine::Debug::Log("same");
  engine::Debug::LogWarning("other");
  engine::Debug::Log("same");
  Frames(1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"samex3", "otherx1", "samex1"}));
}

TEST_F(ConsoleWindow, RestrictedListDropsTheOldestSurplus) {
  console_->restrictLogCount = true;
  console_->maxLogCount = 1000;
  // Logs m0 to m1000, one more than the limit, so m0 alone must go.
  for (int i = 0; i < 1001; ++i) engine::Debug::Log(Format("m{0}", i));
  Frames(1);
  ASSERT_EQ(console_->logs.size(), 1000u);
  EXPECT_EQ(console_->logs.front().message, "m1");
  EXPECT_EQ(console_->logs.back().message, "m1000");
}

TEST_F(ConsoleWindow, UnrestrictedListKeepsEverything) {
  // Each text is different, so nothing merges and the list's size equals the number of messages.
  for (int i = 0; i < 1500; ++i) engine::Debug::Log(Format("m{0}", i));
  Frames(1);
  EXPECT_EQ(console_->logs.size(), 1500u);
}

TEST_F(ConsoleWindow, MessagesFromSeveralThreadsAllArriveEachThreadInOrder) {
  constexpr int kThreads = 4, kEach = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) engine::Debug::Log(Format("t{0}:{1}", t, i));
    });
  }
  // All threads have finished before the frame runs, so that one frame has every message to take
  // in.
  for (auto& thread : threads) thread.join();
  Frames(1);
  std::vector<int> next(kThreads, 0);
  int total = 0;
  for (const Log& log : console_->logs) {
    // The thread number is the single digit after the t, as in "t2:17", so this parsing works for
    // at most ten threads.
    const int t = log.message[1] - '0';
    // Threads may interleave freely, but each one's messages must count up from 0. A lost, doubled
    // or swapped message breaks the match.
    EXPECT_EQ(log.message, Format("t{0}:{1}", t, next[t]++));
    ++total;
  }
  EXPECT_EQ(total, kThreads * kEach);
}

TEST_F(ConsoleWindow, TheToggleKeyShowsAndHidesTheWindow) {
  EXPECT_FALSE(console_->isVisible);
  input_.Key(engine::KeyCode::BackQuote);
  Frames(1);
  EXPECT_TRUE(console_->isVisible);
  input_.Key(engine::KeyCode::BackQuote);
  Frames(1);
  EXPECT_FALSE(console_->isVisible);
}

// A message logged while the object is inactive is not kept for later either: after reactivation
// only "heard" turns up.
TEST_F(ConsoleWindow, AHiddenConsoleNoLongerHearsTheLog) {
  console_->gameObject().SetActive(false);
  engine::Debug::Log("unheard");
  console_->gameObject().SetActive(true);
  engine::Debug::Log("heard");
  Frames(1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"heardx1"}));
}

}  // namespace

namespace {

// A shake toggles the window when it is strong enough, not too soon after the last one and, if
// asked, only with more than two fingers down.
class ConsoleShake : public ConsoleWindow {
 protected:
  void SetUp() override {
    ConsoleWindow::SetUp();
    Frames(30);  // no shake counts in the first half second
  }
  // The frame at rest afterwards makes each call a separate shake. The finger count is set on
  // every call, so it does not carry over from the one before.
  void Shake(float strength, int fingers = 0) {
    input_.Touches(fingers);
    input_.Accelerate({0.0f, strength, 0.0f});
    Frames(1);
    input_.Accelerate({0.0f, 0.0f, 0.0f});
    Frames(1);
  }
};

TEST_F(ConsoleShake, AStrongShakeTogglesAndAWeakOneDoesNot) {
  Shake(1.7f);  // 2.89: below the squared threshold of 3
  EXPECT_FALSE(console_->isVisible);
  // 1.8 squared is 3.24, above the threshold. It works just two frames after the weak shake, so a
  // shake that is too weak does not start the waiting time.
  Shake(1.8f);
  EXPECT_TRUE(console_->isVisible);
}

TEST_F(ConsoleShake, TwoShakesWithinTheThresholdToggleOnce) {
  Shake(2.0f);
  // Comes two frames after the first shake. Had it counted, the window would be hidden again.
  Shake(2.0f);
  EXPECT_TRUE(console_->isVisible);
  Frames(30);  // half a second of real time has passed since the first toggle
  Shake(2.0f);
  EXPECT_FALSE(console_->isVisible);
}

TEST_F(ConsoleShake, TheTouchRuleWantsMoreThanTwoFingers) {
  console_->shakeRequiresTouch = true;
  Shake(2.0f, 2);
  EXPECT_FALSE(console_->isVisible);
  // Follows the refused shake at once, so a shake with too few fingers does not start the waiting
  // time either.
  Shake(2.0f, 3);
  EXPECT_TRUE(console_->isVisible);
}

TEST_F(ConsoleShake, ShakingCanBeSwitchedOff) {
  console_->shakeToOpen = false;
  // 25 when squared, far above the threshold, so only the switch can keep the window closed.
  Shake(5.0f);
  EXPECT_FALSE(console_->isVisible);
}

}  // namespace
