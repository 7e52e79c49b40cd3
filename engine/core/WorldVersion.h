#pragma once

#include <cstdint>

namespace engine {

// Counts changes to the shape of the world: objects made, woken, destroyed, activated or
// deactivated; components added, enabled, disabled or destroyed; parents and sibling order; UI
// rectangles resized and canvases set up differently. What is worked out from that shape alone
// (the UI's layout and its lists of graphics) is kept until the count moves on. Poses are no part
// of it: moving an object leaves the count alone.
class WorldVersion {
 public:
  static uint64_t Now() { return count_; }
  static void Changed() { ++count_; }

 private:
  static inline uint64_t count_ = 1;
};

}  // namespace engine
