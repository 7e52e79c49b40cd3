#pragma once

#include <vector>

#include "engine/input/InputSource.h"

namespace app {

// Several input sources as one, polled in the order given (absent ones skipped).
class MergedInput : public engine::InputSource {
 public:
  explicit MergedInput(std::vector<engine::InputSource*> sources) : sources_(std::move(sources)) {}
  void Poll(float unscaledTime, std::vector<engine::InputEvent>& out) override {
    for (engine::InputSource* source : sources_) {
      if (source) source->Poll(unscaledTime, out);
    }
  }

 private:
  std::vector<engine::InputSource*> sources_;
};

}  // namespace app
