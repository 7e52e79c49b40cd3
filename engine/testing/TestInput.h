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
  void Poll(float unscaledTime, std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> queued_;
  Vector2 last_;
};

}  // namespace engine::testkit
