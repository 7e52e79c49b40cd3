#pragma once

namespace app {

// Watches a held swing for progress along the course: a swing whose farthest point along the
// course has not moved on for kPatience seconds is going nowhere (circling its grab point), and a
// player would let go. No checked run can spin forever.
class AutoplayStall {
 public:
  static constexpr float kPatience = 10.0f;  // seconds
  static constexpr float kProgress = 0.5f;   // units along the course that count as moving on

  // A new hold begins at `along` (the climber's place along the course, in the direction of play).
  void Hold(float now, float along);
  // Whether the hold has made no progress for kPatience, seen at `along` now.
  bool Stalled(float now, float along);

 private:
  float farthest_ = 0.0f;
  float since_ = 0.0f;
};

}  // namespace app
