/*
 * Holds the events a test makes, in call order, until Poll hands them all over at once; a press
 * and a release queued between two polls therefore arrive together.
 */
#include "engine/testing/TestInput.h"

namespace engine::testkit {

void TestInput::Press(Vector2 at) {
  InputEvent e;
  e.kind = InputEvent::Kind::PointerDown;
  e.position = last_ = at;
  queued_.push_back(e);
}

void TestInput::Release() {
  InputEvent e;
  e.kind = InputEvent::Kind::PointerUp;
  // The pointer goes up where the last Press put it down, since Release takes no position.
  e.position = last_;
  queued_.push_back(e);
}

void TestInput::Key(KeyCode key) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.key = key;
  // The queue stores a copy, so the same event can be changed and queued again as the key's
  // release, with the key still set.
  queued_.push_back(e);
  e.kind = InputEvent::Kind::KeyUp;
  queued_.push_back(e);
}

void TestInput::Focus(bool gained) {
  InputEvent e;
  e.kind = gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
  queued_.push_back(e);
}

void TestInput::Click(const std::string& path) {
  InputEvent e;
  e.kind = InputEvent::Kind::Click;
  e.path = path;
  queued_.push_back(e);
}

void TestInput::Touches(int fingers) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touches;
  e.touches = fingers;
  queued_.push_back(e);
}

void TestInput::Accelerate(Vector3 acceleration) {
  InputEvent e;
  e.kind = InputEvent::Kind::Acceleration;
  e.acceleration = acceleration;
  queued_.push_back(e);
}

// Appends after whatever the caller already collected, then clears the queue so that each event is
// delivered once.
void TestInput::Poll(float, std::vector<InputEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace engine::testkit
