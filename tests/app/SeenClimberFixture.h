#pragma once

#include "app/AutoplayJudge.h"

namespace autoplay_testing {

// A climber as the bot sees it, in flight over a street whose top is at 0, with the game's own
// tuning.
inline app::SeenClimber FlyingClimber(engine::Vector3 at, engine::Vector3 velocity) {
  app::SeenClimber c;
  c.position = at;
  c.velocity = velocity;
  c.radius = 1.1f;
  c.dropped = true;
  c.gravity = {0.0f, -25.0f, 0.0f};
  c.hookSpeed = 1.6f;
  c.hookMax = 12.0f;
  c.hookMaxComply = 0.25f;
  c.velocityBoost = 0.15f;
  c.speedLimit = 45.0f;
  c.trackerReach = {14.3f, 13.2f};
  c.deathZones.push_back({-100.0f, -50.0f, 400.0f, 0.0f});
  return c;
}

}  // namespace autoplay_testing
