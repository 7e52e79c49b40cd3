#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "app/AutoplaySight.h"
#include "engine/core/RandomStream.h"
#include "engine/input/InputSource.h"

namespace app {

// How a person falls short of the bot.
struct AutoplayHumanSettings {
  float reaction = 0.15f;       // seconds from a decision to the finger acting on it
  float jitter = 0.05f;         // each reaction drawn uniformly within this either side
  float hasteChance = 0.10f;    // of a flight taking the first acceptable shot, not the best
  float misreadChance = 0.05f;  // of a thorny point in reach being taken for a normal one
};

// The bot made human: a layer between its decisions and the finger. Every press and release it
// decides on in play reaches the game a reaction later, the world going on meanwhile, and until
// it has, no new decision is taken (the person is busy pressing). Now and then a flight is flown
// in haste, and a thorny point is misread as safe. Its draws come from a random stream of its own
// (the engine's generator, its raw bits), so the world's own draws are left as they were and a
// seed plays the same with any compiler or standard library.
class AutoplayHuman {
 public:
  AutoplayHuman(unsigned seed, AutoplayHumanSettings settings);

  // A press or release the bot has decided on at `now`.
  void Decide(const engine::InputEvent& event, float now);
  // Whether a decision is still on its way to the finger, or reached it only this frame (the
  // game has yet to answer it).
  bool Deciding() const { return !pending_.empty() || acted_; }
  // The decisions due by `now`, in the order they were taken.
  std::vector<engine::InputEvent> Due(float now);
  // Drops the decisions on their way (a window came up); returns whether the game still sees
  // the finger down, given that the bot meant `held`.
  bool Forget(bool held);

  // What this person makes of the sight: thorny points it misreads are seen as normal ones.
  // Called every frame a level is on, before anything is decided.
  void Perceive(SeenClimber& seen);
  // Whether the flight under way is flown in haste.
  bool Hasty() const { return hasty_; }

  // A uniform draw in [0, 1), 24 bits.
  float Unit();

 private:
  using Point = std::pair<int64_t, int64_t>;  // a grab point's place, to a millimetre
  static Point Key(const engine::Vector3& at);

  AutoplayHumanSettings settings_;
  engine::RandomStream random_;
  struct Pending {
    engine::InputEvent event;
    float at = 0.0f;
  };
  std::deque<Pending> pending_;
  bool acted_ = false;
  bool flying_ = false;
  bool hasty_ = false;
  std::set<Point> inReach_;   // thorny points in reach last frame
  std::set<Point> misread_;   // of which those seen as normal
};

}  // namespace app
