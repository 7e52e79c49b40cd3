#pragma once

#include <vector>

#include "engine/input/InputSource.h"

namespace engine::testkit {

// Input that a test hands to the engine by hand; what is queued arrives with the next frame.
class TestInput : public InputSource {
 public:
  void Press(Vector2 at);
  void Release();
  void Key(KeyCode key);
  void Focus(bool gained);
  void Click(const std::string& path);
  // Fingers on a touch screen from the next frame on (a held pointer counts as one anyway).
  void Touches(int fingers);
  // The device's acceleration in g from the next frame on; at rest it is (0, -1, 0).
  void Accelerate(Vector3 acceleration);
  void Poll(float unscaledTime, std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> queued_;
  Vector2 last_;
};

}  // namespace engine::testkit
