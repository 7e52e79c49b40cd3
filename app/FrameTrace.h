#pragma once

#include <fstream>
#include <string>

namespace app {

// `--trace FILE`: one JSON line a frame, for makers of levels and for checks of how the play is
// drawn. Each line holds the frame's unscaled time and length, the climber as it is drawn (world
// and window pixels, origin bottom-left), its speed in the last physics step and velocity, the
// camera as drawn, the hook's state, whether it climbs and its energy. Frames without a climber
// give the time fields and the scene only.
class FrameTrace {
 public:
  // False when the file cannot be made.
  bool Open(const std::string& path);
  bool IsOpen() const { return out_.is_open(); }
  // Called after each frame.
  void Write();

 private:
  std::ofstream out_;
};

}  // namespace app
