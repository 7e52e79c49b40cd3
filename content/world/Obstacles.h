#pragma once

#include "content/world/Course.h"
#include "engine/core/GameObject.h"

namespace content::world {

// A damage object of the course: a black-and-yellow beam of the given size, or a red spiked ball
// turning slowly. Its trigger is a little smaller than what is drawn, so a near miss is a miss.
engine::GameObject* BuildObstacle(const CourseObstacle& obstacle, engine::Transform& parent);

// An invisible zone that ends the run.
engine::GameObject* BuildDeathZone(const CourseRect& zone, engine::Transform& parent);

}  // namespace content::world
