#pragma once

#include <cstdint>

namespace engine {

// Counts changes to what the canvases lay out and draw: graphics and canvases switched on or off
// (an object's activation, a component's enabling, a destroy), rectangles made or resized,
// canvases set up differently. With the count of parent and sibling changes and the screen's
// size, it tells the UI when to lay out again; the rest of the world changes without it.
class UiVersion {
 public:
  static uint64_t Now() { return count_; }
  static void Changed() { ++count_; }

 private:
  static inline uint64_t count_ = 1;
};

}  // namespace engine
