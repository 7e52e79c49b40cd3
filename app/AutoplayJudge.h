#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/AutoplaySight.h"

namespace app {

// The bot's sense of timing: from what it sees of the climber it foresees the next second or two
// (a free flight falls, a held swing circles its grab point and speeds up) and judges whether now
// is the moment to fire the hook or to let go. Nothing here touches the game.
class AutoplayJudge {
 public:
  // The part of the course that matters for the next seconds: this far behind and ahead.
  static constexpr float kBehind = 30.0f;
  static constexpr float kAhead = 110.0f;

  // The climber's place and speed, stepped as the physics steps it.
  struct Motion {
    engine::Vector3 position;
    engine::Vector3 velocity;
  };

  // A free flight foreseen step by step from where it starts (`at[0]`), up to the step asked for
  // or the first that comes to harm, which is then its last.
  struct Flight {
    std::vector<Motion> at;
    bool harmed = false;
    bool HarmedAt(size_t step) const { return harmed && step + 1 == at.size(); }
  };

  // What the judge keeps of the course; one kept from frame to frame keeps its room.
  struct Room {
    std::vector<SeenGrabPoint> points;
    std::vector<SeenBox> harms;
    Flight flight;
  };

  explicit AutoplayJudge(const SeenClimber& seen);
  AutoplayJudge(const SeenClimber& seen, Room& room);
  AutoplayJudge(const AutoplayJudge&) = delete;
  AutoplayJudge& operator=(const AutoplayJudge&) = delete;

  // A free flight's next physics step.
  Motion Fly(Motion m) const;
  // A held swing's next step on a rope of `length` from `anchor`.
  Motion Swing(Motion m, engine::Vector3 anchor, float length) const;

  // The grab point a shot from here would go for: the nearest one inside the tracker's reach,
  // strictly ahead in the direction of travel.
  std::optional<SeenGrabPoint> TargetFrom(const Motion& m) const;
  // How good a shot from `m` would be, 0 for one not worth firing (none, thorny, behind, or a
  // swing that would run into the street or a hazard), up to about 1 for an ideal one.
  float ShotValue(const Motion& m) const { return ShotValue(m, TargetFrom(m)); }
  // The best shot a flight from here offers before it comes to harm, and how many steps away,
  // at grab points further along `travel` (+1 or -1) than `beyond` (in z times travel).
  struct Chance {
    float value = 0.0f;
    int step = 0;
  };
  Chance BestShotAhead(Motion m, float beyond, int steps, float travel = 1.0f) const;
  // How surely a flight from here reaches the place where the climber is taken onto the
  // finisher: 0 when it does not, up to 1 when it does at once.
  float ReachesFinisher(Motion m) const;

  // Whether to fire now, in flight, at the marked target (or where the tracker would aim before
  // any is marked). In haste, the first shot worth firing is taken, not the best.
  bool ShouldFire(bool hasty = false) const;
  // Whether to let go now, in a held swing.
  bool ShouldRelease() const;

  // What a release here is worth: the best shot the flight offers at grab points beyond the one
  // held, or past the last one, how surely the flight reaches the finisher.
  float ReleaseValue(const Motion& m, engine::Vector3 anchor) const;
  // Along the course towards the finisher: +1 (+z) or -1.
  float Forward() const;

 private:
  // Which grab points a best shot may go for: further along `travel` than `beyond`.
  struct Beyond {
    float beyond = 0.0f;
    float travel = 1.0f;
  };

  float ShotValue(const Motion& m, const std::optional<SeenGrabPoint>& target) const;
  // The same for a shot fired at step `step` of `flight`, which goes on for the shot's approach.
  float ShotValue(const Flight& flight, size_t step, const std::optional<SeenGrabPoint>& target) const;
  // `flight` from `m` for `steps` steps, or until it comes to harm.
  void Plot(Motion m, int steps, Flight& flight) const;
  // BestShotAhead for each of `beyond` over one flight, plotted for `steps` and the approach after.
  void BestShotsAhead(const Flight& flight, int steps, std::span<const Beyond> beyond, std::span<Chance> best) const;
  bool Harmful(engine::Vector3 p) const;
  // The arc of a swing round `anchor` between two angles (degrees from straight below, positive
  // on the side the climber comes from when it travels along `travel`, +1 or -1) runs clear of
  // everything that hurts.
  bool ArcIsClear(engine::Vector3 anchor, float length, float fromAngle, float toAngle, float travel) const;

  const SeenClimber& seen_;
  // What lies near enough to matter in the next couple of seconds.
  Room own_;
  std::vector<SeenGrabPoint>& points_;
  std::vector<SeenBox>& harms_;
  Flight& flight_;
};

}  // namespace app
