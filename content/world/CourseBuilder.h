#pragma once

#include "content/world/Course.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace Varko::Environment::Finisher {
class Building;
class BuildingAutojumpZone;
}  // namespace Varko::Environment::Finisher

namespace content {

// What the course builder made.
struct CourseWorld {
  engine::GameObject* root = nullptr;  // "Course", holding all of it
  Varko::Environment::Finisher::Building* building = nullptr;
  Varko::Environment::Finisher::BuildingAutojumpZone* autoJump = nullptr;
};

// Sets the course's time of day (sky, fog, ambient light and `light`, the sun) and places the
// course into the scene being built: street and scenery, grab points, pickups, obstacles, death
// zones, the finisher building and its auto-jump zone, whose origin (the climber's jump target)
// is the middle of the first floor's climbable zone.
CourseWorld BuildCourse(const Course& course, engine::Light* light);

}  // namespace content
