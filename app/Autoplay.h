#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayEyes.h"
#include "app/AutoplayHuman.h"
#include "app/AutoplayJudge.h"
#include "app/AutoplaySight.h"
#include "app/AutoplayShopper.h"
#include "app/AutoplayStall.h"
#include "engine/input/InputSource.h"

namespace app {

// One level as the bot played it, from its opening to its result window.
struct AutoplayLevel {
  std::string scene;
  bool won = false;
  float seconds = 0.0f;  // unscaled
  int coins = 0;         // picked in the level
  int floor = 0;         // of the finisher, 1 for the lowest; 0 when it was not reached
  int floors = 0;        // the finisher's floor count
  int multiplier = 1;
  int hits = 0;          // that cost energy or the run
  int climbHits = 0;     // of those, on the finisher's wall
  float finisherSeconds = -1.0f;  // when the climb began; below 0 when it did not
};

// The bot of --autoplay. It plays as a person would, with one finger: every frame it looks at the
// game (AutoplayEyes), then presses or lets go where a finger would, through the same input path
// as the mouse or a script. It agrees to the consent window, answers the rate-us window with
// "later", swings from grab point to grab point, climbs the finisher while it holds, claims the
// reward and dismisses the lose window. Before a level's first press it buys the next look when it
// can afford it (AutoplayShopper); of a key chest's three it opens the middle one and takes the
// prize. Its reaction to a window takes a little while, drawn from
// the seed; everything else follows from what it sees, so a run repeats exactly for a seed.
class Autoplay : public engine::InputSource {
 public:
  // With `human`, it plays as a person would (AutoplayHuman): late, and now and then hasty.
  explicit Autoplay(unsigned seed, std::optional<AutoplayHumanSettings> human = std::nullopt);

  void Poll(float unscaledTime, std::vector<engine::InputEvent>& out) override;

  // The levels finished so far, in order.
  const std::vector<AutoplayLevel>& Levels() const { return levels_; }
  // A hash of the climber's path, frame by frame: the same run gives the same hash.
  uint64_t TrajectoryHash() const { return hash_; }
  // The traps the bot keeps in mind: those of the level being played only.
  size_t TrapsInMind() const { return trapOut_.size(); }

 private:
  void Answer(const SeenButton& button, float now, std::vector<engine::InputEvent>& out);
  void Play(const SeenClimber& climber, const std::string& tip, float now, std::vector<engine::InputEvent>& out);
  // Whether to climb on now: not into a trap's reach unless its arm has just gone in.
  bool ClimbOn(const SeenClimber& climber, float now);
  void WatchTraps(const SeenClimber& climber, float now);
  void Press(engine::Vector2 at, std::vector<engine::InputEvent>& out);
  void Release(std::vector<engine::InputEvent>& out);
  void Keep(const AutoplaySight& sight, float now);
  void Trace(const SeenClimber& climber);

  AutoplayEyes eyes_;
  AutoplaySight sight_;  // this frame's, kept so its lists keep their room
  AutoplayJudge::Room judgeRoom_;
  AutoplayShopper shopper_;
  std::optional<AutoplayHuman> human_;
  std::minstd_rand random_;
  bool held_ = false;
  bool tapping_ = false;  // a tap on a button: pressed last frame, let go in this one
  engine::Vector2 pointer_;
  float nextTap_ = 0.0f;  // the next try at the first tap, while the level is not open yet
  AutoplayStall stall_;   // the held swing's progress
  bool holding_ = false;  // a held swing is being watched

  std::string button_;           // the button waited on
  float buttonSince_ = 0.0f;     // when it was first seen
  float reaction_ = 0.0f;        // how long the bot takes to press it
  bool pressed_ = false;         // and it has been pressed

  std::map<uint64_t, bool> trapOut_;       // each trap's arm, as last seen
  std::map<uint64_t, float> trapIn_;       // when each trap's arm last went in

  std::optional<AutoplayLevel> level_;  // the level being played
  uint64_t climber_ = 0;                // its climber
  float levelStart_ = 0.0f;
  float lastInvulnerability_ = 0.0f;
  std::vector<AutoplayLevel> levels_;
  uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace app
