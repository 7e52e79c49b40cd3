#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/RopeRule.h"

namespace app {

// A rectangle of the course plane (y up, z along the course) that the climber must keep out of.
struct SeenBox {
  float minZ = 0.0f, minY = 0.0f, maxZ = 0.0f, maxY = 0.0f;
  bool Contains(float z, float y, float margin) const {
    return z > minZ - margin && z < maxZ + margin && y > minY - margin && y < maxY + margin;
  }
};

// A trap of the finisher that is in play: its arm's reach, and whether the arm is out now.
struct SeenTrap {
  uint64_t id = 0;
  SeenBox reach;
  bool out = false;
};

struct SeenGrabPoint {
  engine::Vector3 at;
  bool thorny = false;
  bool marked = false;  // carries the target marker
};

// Where the climber is and what it does, as a player reads it off the screen: its place and
// speed, the rope, the grab points, what hurts and where the street is.
struct SeenClimber {
  uint64_t id = 0;  // a new climber comes with every start of a level
  engine::Vector3 position;
  engine::Vector3 velocity;
  float radius = 0.5f;       // of its body, which grows with energy
  bool dropped = false;      // it no longer hangs still, waiting for the first tap
  enum class Hook { None, Flying, Held } hook = Hook::None;
  engine::Vector3 hookTarget;  // while a shot is out
  float ropeLength = 0.0f;     // while held
  bool climbing = false;       // on the finisher's wall
  bool knockedDown = false;    // sliding down the wall after a hit
  bool ended = false;          // on the roof, out of energy or dead: nothing more to do
  float energy = 0.0f;
  int coins = 0;
  float invulnerability = 0.0f;
  std::vector<SeenGrabPoint> grabPoints;
  std::vector<SeenBox> hazards;     // what knocks the climber back
  std::vector<SeenBox> deathZones;  // the street and other falls
  std::optional<SeenBox> finisher;  // where the climber must fly to be taken onto the finisher
  engine::Vector3 finisherFoot;     // where it is taken to from there, to climb
  std::vector<SeenTrap> traps;      // on the finisher's dangerous floors, seen while it climbs
  int floorReached = 0;             // 1 for the lowest floor; 0 before the climb
  int floorCount = 0;               // of the finisher
  int multiplier = 1;

  // How the world moves, which a player learns in a few swings: the climber's tuning as the game
  // has it (read off the climber), and the rules the game's own code keeps.
  engine::Vector3 gravity{0.0f, -9.81f, 0.0f};
  float step = 0.02f;            // seconds of a physics step
  float hookSpeed = 0.0f;        // units the hook flies a step
  float catchDistance = Varko::Player::PlayerHook::kCatchDistance;  // the hook holds once this near
  float hookMax = 0.0f;          // a longer rope is reeled in
  float hookMaxComply = 0.0f;    // by this much a step
  float hookMin = 0.0f;          // no rope is shorter
  float velocityBoost = 0.0f;    // the swing's push per step while held
  float speedLimit = 0.0f;       // the climber never goes faster
  float finisherPull = Varko::Player::PlayerCore::kJumpPull;  // units a step onto the finisher
  engine::Vector2 trackerReach;  // half the box (z, y) in which grab points are aimed at

  // How a held rope's length changes, by the hook's own rule.
  Varko::Player::RopeRule Rope() const { return {hookMax, hookMaxComply, hookMin}; }
};

struct SeenButton {
  std::string path;   // the answer it gives, as the bot knows it
  engine::Vector2 at;  // its centre on the screen, in pixels
};

// One frame's look at the game.
struct AutoplaySight {
  std::string scene;
  // Of the buttons the bot knows how to answer, those a finger could press now.
  std::vector<SeenButton> buttons;
  // The wardrobe's buttons that could be pressed now.
  std::vector<SeenButton> shopButtons;
  std::string tip;  // the tutorial's tip on the screen, if one is
  bool wardrobeUp = false;  // the wardrobe is up, or still going: it takes every press until it has gone

  std::optional<SeenClimber> climber;  // while a level is on
};

}  // namespace app
