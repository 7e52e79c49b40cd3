#pragma once

namespace Varko::UI {

// The stars a win earns for the floor of the finisher reached (1 for the lowest): one below a
// third of the floors, two below the roof, three on the roof.
struct LevelStars {
  static int For(int floorReached, int floorCount, bool onRoof) {
    if (onRoof) return 3;
    if (floorCount <= 0 || floorReached * 3 < floorCount) return 1;
    return 2;
  }
};

}  // namespace Varko::UI
