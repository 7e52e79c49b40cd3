/*
 * Feeds hand-made pointer and touch events through the runtime's input source and checks the count
 * Input reports after each frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What the window's input source reports for a touch screen, queued by hand.
class Queue : public InputSource {
 public:
  void Poll(float, std::vector<InputEvent>& out) override {
    out.insert(out.end(), events.begin(), events.end());
    // Each event is handed over once; left in the queue, it would be repeated in the next frame.
    events.clear();
  }
  void Touches(int n) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touches;
    // The total number of fingers down, not a change in it.
    e.touches = n;
    events.push_back(e);
  }
  void Pointer(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    events.push_back(e);
  }
  std::vector<InputEvent> events;
};

class TouchCount : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Runtime::SetInputSource(&queue_);
  }
  Queue queue_;
};

TEST_F(TouchCount, CountsFingersAndAHeldPointerAsOne) {
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  queue_.Pointer(InputEvent::Kind::PointerDown);  // the mouse
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 1);
  // The release and the three fingers arrive in one frame, so the pointer no longer adds to the
  // count: 3, not 4.
  queue_.Pointer(InputEvent::Kind::PointerUp);
  queue_.Touches(3);  // three fingers on a touch screen
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 3);
  queue_.Touches(0);
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
