#include "content/world/Scenery.h"

#include "content/world/WorldShapes.h"
#include "engine/render/Meshes.h"

namespace content::world {

namespace {

using engine::Color;
using engine::Vector3;

// The road runs from in front of the course plane far back behind the skyline.
constexpr float kRoadNear = 20.0f;
constexpr float kRoadFar = -160.0f;
constexpr float kRoadThickness = 2.0f;
constexpr float kKerbWidth = 3.0f;
constexpr float kKerbRise = 0.25f;
constexpr Color kLaneColor{0.95f, 0.85f, 0.4f, 1.0f};
constexpr float kLaneX = -8.0f;
constexpr float kDash = 3.0f;
constexpr float kDashGap = 4.0f;
constexpr float kWindowsPerUnit = 0.42f;
constexpr float kRoofShade = 0.75f;
constexpr float kRoofThickness = 0.5f;

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void Street(const Course& course, engine::Transform& parent) {
  const CourseRect& street = course.deathZones.front();
  const float length = street.Size().z;
  const float midZ = street.Center().z;
  const float top = course.streetTop;
  auto* road = engine::GameObject::Create("Street", &parent);
  AddShape(road->transform(), "Road", engine::Meshes::Box(), Paint(course.look.street),
           {(kRoadNear + kRoadFar) * 0.5f, top - kRoadThickness * 0.5f, midZ}, {kRoadNear - kRoadFar, kRoadThickness, length});
  AddShape(road->transform(), "Kerb", engine::Meshes::Box(), Paint(Shade(course.look.street, 1.8f)),
           {-kKerbWidth * 0.5f - 2.0f, top + kKerbRise * 0.5f, midZ}, {kKerbWidth, kKerbRise, length});
  for (float z = street.min.z; z < street.max.z; z += kDash + kDashGap) {
    AddShape(road->transform(), "Lane", engine::Meshes::Box(), Paint(kLaneColor, 0.3f), {kLaneX, top + 0.02f, z + kDash * 0.5f},
             {0.35f, 0.05f, kDash});
  }
}

void Block(const CourseScenery& block, const CourseLook& look, float streetTop, engine::Transform& parent) {
  engine::Material facade = Paint(block.color);
  if (!block.far) {
    facade.pattern = engine::SurfacePattern::Windows;
    facade.patternColor = look.windows;
    facade.patternScale = {kWindowsPerUnit, kWindowsPerUnit};
  }
  auto* object = AddShape(parent, block.far ? "Skyline" : "Building", engine::Meshes::Box(), facade,
                          {block.x, streetTop + block.height * 0.5f, block.z}, {block.depth, block.height, block.width});
  if (block.far) return;
  AddShape(object->transform(), "Roof", engine::Meshes::Box(), Paint(Shade(block.color, kRoofShade)),
           {0.0f, 0.5f + kRoofThickness * 0.5f / block.height, 0.0f},
           {1.04f, kRoofThickness / block.height, 1.04f});
}

}  // namespace

void BuildScenery(const Course& course, engine::Transform& parent) {
  Street(course, parent);
  auto* blocks = engine::GameObject::Create("Scenery", &parent);
  for (const CourseScenery& block : course.scenery) Block(block, course.look, course.streetTop, blocks->transform());
}

}  // namespace content::world
