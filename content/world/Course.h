#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/world/Pickup.h"

namespace content {

// A point of the course plane: z along the course (+z is right), y up.
struct CoursePoint {
  float z = 0.0f;
  float y = 0.0f;
  engine::Vector3 At(float x = 0.0f) const { return {x, y, z}; }
};

// An axis-aligned rectangle of the course plane.
struct CourseRect {
  CoursePoint min;
  CoursePoint max;
  CoursePoint Center() const { return {(min.z + max.z) * 0.5f, (min.y + max.y) * 0.5f}; }
  CoursePoint Size() const { return {max.z - min.z, max.y - min.y}; }
};

// The time of day: sky, air, light and the palette of the scenery.
struct CourseLook {
  engine::Color skyTop;
  engine::Color skyHorizon;
  engine::Color skyBottom;
  engine::Color fogColor;
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  engine::Color lightColor;
  float lightIntensity = 1.0f;
  engine::Vector3 lightAngles;  // Euler degrees of the sun's direction
  engine::Color ambient;
  std::vector<engine::Color> nearScenery;  // facades behind the course
  std::vector<engine::Color> farScenery;   // the skyline in the haze
  engine::Color windows;                   // lit windows of the scenery
  engine::Color street;
};

struct CourseGrabPoint {
  enum class Kind { Normal, Thorny };
  CoursePoint at;
  Kind kind = Kind::Normal;
};

struct CoursePickup {
  Varko::Environment::Pickup::PickupType type = Varko::Environment::Pickup::PickupType::Banana;
  CoursePoint at;
};

// A damage object: a striped beam of a given size or a spiked ball of a given diameter.
struct CourseObstacle {
  enum class Kind { Beam, Ball };
  Kind kind = Kind::Beam;
  CoursePoint at;
  CoursePoint size;  // the ball's diameter in both
};

// A scenery block behind the course plane (x below 0), standing on the street.
struct CourseScenery {
  float z = 0.0f;      // centre along the course
  float x = 0.0f;      // centre of its depth
  float width = 0.0f;  // along z
  float depth = 0.0f;  // along x
  float height = 0.0f;
  engine::Color color;
  bool far = false;
};

struct CourseFinisher {
  CoursePoint at;  // the middle of the facade's foot
  float floorHeight = 0.0f;
  int floorCount = 0;
  int multPerFloor = 0;
  std::vector<engine::Color> colors;
};

// One level's course as its file describes it, checked and with every shorthand (arcs and rows
// of pickups, the generated skyline) spelled out.
struct Course {
  std::string file;  // where it was read from
  std::string name;  // a title for the level's designers, optional
  CourseLook look;
  CoursePoint start;
  std::vector<CourseGrabPoint> grabPoints;
  std::vector<CoursePickup> pickups;
  std::vector<CourseObstacle> obstacles;
  std::vector<CourseRect> deathZones;  // the street comes first, along the whole course
  std::vector<CourseScenery> scenery;
  float streetTop = 0.0f;
  CourseRect autoJump;  // the zone's trigger
  CourseFinisher finisher;
};

}  // namespace content
