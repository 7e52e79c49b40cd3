/*
 * Tests a counter that rolls a number through a text label from one value to another and then runs
 * a callback. The fixture builds each counter on a label of its own, and the tests step frames
 * while a trace collects the texts shown. They compare those texts, the callback and Delta(), the
 * distance still to be counted. Rolls with no distance, interrupted rolls and destroyed counters
 * are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/level_ui/CounterDigits.h"
#include "tests/game/level_ui/LevelUiWorld.h"

using CustomComponents::CounterDigits;

namespace {

class Rolling : public level_ui_testing::LevelUiWorld {
 protected:
  // Also points label at the new counter's text, so label stands for the counter made last.
  CounterDigits* MakeCounter(float duration) {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("digits", &canvasObject->transform());
    label = object->AddComponent<engine::Text>();
    auto* digits = object->AddComponent<CounterDigits>();
    digits->duration = duration;
    digits->textComponent = label;
    return digits;
  }
  // Frames until `done` is set (at most `seconds`), tracing the label.
  void RunUntil(const bool& done, level_ui_testing::LabelTrace& trace, float seconds = 5.0f) {
    // Turns seconds into frames at 60 a second, so the default of 5 allows 300. done is a
    // reference, so the callback setting it ends the loop.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done; ++i) {
      Frames(1);
      trace.Look();
    }
  }
  engine::Text* label = nullptr;
};

struct RollCase {
  float duration;
  int from, to;
  int step;            // what each shown value adds
  float seconds;       // how long the roll takes
};

TEST_F(Rolling, CountsInWholeStepsAndEndsOnTheTarget) {
  const RollCase cases[] = {
      {1.0f, 0, 5, 1, 1.0f},        // steps of 1 every 0.2 s
      {2.0f, 0, 10, 2, 1.0f},       // a duration of 2 s counts in twos and lasts 1 s
      {1.5f, 0, 3, 2, 1.0f},        // 2, 4 (past the target), then 3
      {0.5f, 0, 600, 10, 1.0f},     // too many steps for the frames: one a frame, over about a second
      {0.5f, 0, 101, 2, 0.85f},     // ... 100, 102, then 101
      {1.0f, 120, 197, 2, 0.65f},   // from a shown balance
      {1.0f, 0, 12345, 206, 1.0f},  // no thousands separator
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " in " + std::to_string(c.duration));
    CounterDigits* digits = MakeCounter(c.duration);
    bool done = false;
    const float start = engine::Time::Now();
    float end = 0.0f;
    // The end time is taken inside the callback, so the measured length is that of the roll and
    // not of the tracing loop.
    digits->Execute(c.from, c.to, [&] {
      done = true;
      end = engine::Time::Now();
    });
    level_ui_testing::LabelTrace trace(*label);
    RunUntil(done, trace);
    ASSERT_TRUE(done);
    ASSERT_GE(trace.shown.size(), 2u);
    EXPECT_EQ(trace.shown.back(), std::to_string(c.to));
    const int last = c.to - c.from;
    // Rounds up, so the last whole step may pass the target. From 0 to 3 in twos gives (3 + 1) / 2
    // = 2 steps, showing 2 and 4.
    const int steps = (last + c.step - 1) / c.step;
    std::vector<std::string> expected;
    for (int i = 1; i <= steps; ++i) expected.push_back(std::to_string(c.from + i * c.step));
    // When the steps do not land on the target, it is shown as one extra value: 120 to 197 in twos
    // reaches 198, then 197.
    if (steps * c.step != last) expected.push_back(std::to_string(c.to));
    EXPECT_EQ(trace.shown, expected);
    EXPECT_NEAR(end - start, c.seconds, 0.1f);
    EXPECT_EQ(digits->Delta(), 0);
    engine::Destroy(&digits->gameObject());
    Frames(1);
  }
}

// A target at or below the start is not rolled towards: 9 to 3 shows 3 straight away, and the
// callback has run before Execute returns.
TEST_F(Rolling, NothingToCountShowsTheTargetAndCompletesInsideTheCall) {
  const struct {
    int from, to;
  } cases[] = {{0, 0}, {5, 5}, {9, 3}, {-4, -20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    CounterDigits* digits = MakeCounter(1.0f);
    int calls = 0;
    digits->Execute(c.from, c.to, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->text(), std::to_string(c.to));
    EXPECT_EQ(digits->Delta(), 0);
    // Half a second of frames shows that no roll was left running to change the label or call back
    // again.
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->text(), std::to_string(c.to));
    engine::Destroy(&digits->gameObject());
    Frames(1);
  }
}

TEST_F(Rolling, AnInterruptedRollReportsAtOnceAndHandsOnWhatItHadLeft) {
  CounterDigits* digits = MakeCounter(1.0f);
  int a = 0, b = 0;
  digits->Execute(0, 50, [&] { ++a; });
  // 50 over one second counts in ones, so Delta() passes through exactly 30 when the label shows
  // 20. The limit of 600 frames ends the loop if the roll stalls.
  for (int i = 0; i < 600 && digits->Delta() > 30; ++i) Frames(1);
  ASSERT_EQ(digits->Delta(), 30);
  EXPECT_EQ(label->text(), "20");

  // Starting a new roll completes the old one's callback inside this call. The uncounted 30 is
  // added to the new target, 150 + 30 = 180.
  digits->Execute(100, 150, [&] { ++b; });
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  level_ui_testing::LabelTrace trace(*label);
  bool done = false;
  for (int i = 0; i < 600 && !done; ++i) {
    Frames(1);
    trace.Look();
    done = b > 0;
  }
  ASSERT_EQ(b, 1);
  EXPECT_EQ(a, 1);
  // 50 asked for and the 30 the first roll had not counted.
  EXPECT_EQ(trace.shown.back(), "180");
  // The label must climb without a step back, and its first value lies above the new start of 100,
  // not near the old roll's 20.
  for (size_t i = 1; i < trace.shown.size(); ++i) EXPECT_GT(std::stoi(trace.shown[i]), std::stoi(trace.shown[i - 1]));
  EXPECT_GT(std::stoi(trace.shown.front()), 100);
  EXPECT_EQ(digits->Delta(), 0);
}

TEST_F(Rolling, ARollStopsWithItsObject) {
  CounterDigits* digits = MakeCounter(1.0f);
  int calls = 0;
  digits->Execute(0, 40, [&] { ++calls; });
  Frames(5);
  engine::Destroy(&digits->gameObject());
  // Two seconds, well past the roll's one second, so a callback that survived the object would
  // have run by now.
  Frames(120);
  EXPECT_EQ(calls, 0);
}

}  // namespace
