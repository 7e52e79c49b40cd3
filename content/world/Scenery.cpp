/*
 * Builds the still backdrop of a course out of scaled boxes. BuildScenery hangs two objects under
 * the parent, "Street" and "Scenery". The street takes its extent along z from the course's first
 * death zone and its height from streetTop, and the lane marks are laid on it in shared meshes.
 * Each scenery block then becomes a box standing on that same height. The boxes are centred on
 * their own position, so heights and edges are worked out with half sizes throughout.
 */
#include "content/world/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "content/world/WorldShapes.h"
#include "engine/render/Mesh.h"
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
constexpr Vector3 kDashSize{0.35f, 0.05f, 3.0f};
constexpr float kDashGap = 4.0f;
// 3 of dash and 4 of gap: a dash starts every 7 units.
constexpr float kDashPeriod = kDashSize.z + kDashGap;
constexpr float kWindowsPerUnit = 0.42f;
constexpr float kRoofShade = 0.75f;
constexpr float kRoofThickness = 0.5f;

// Alpha is kept and nothing is clamped: a factor below 1 darkens, as for roofs, and one above 1
// brightens, as for the kerb.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// `count` dashes in one mesh, from z 0 on, one period apart: each the box a single dash would be.
std::shared_ptr<const engine::Mesh> DashRun(int count) {
  const engine::Mesh& box = *engine::Meshes::Box();
  auto run = std::make_shared<engine::Mesh>();
  for (int i = 0; i < count; ++i) {
    // The half dash added to z makes the run start at 0 and not half a dash before it: dash 1 is
    // centred at 7 + 1.5 = 8.5 and covers 7 to 10.
    const Vector3 at{0.0f, 0.0f, static_cast<float>(i) * kDashPeriod + kDashSize.z * 0.5f};
    // The box's indices count from its own first vertex, so each copy's are shifted by the
    // vertices already in the run. This must be read before the loop below adds more.
    const auto first = static_cast<uint32_t>(run->positions.size());
    for (size_t v = 0; v < box.positions.size(); ++v) {
      run->positions.push_back(Vector3::Scale(box.positions[v], kDashSize) + at);
      run->normals.push_back(box.normals[v]);
      run->uvs.push_back(box.uvs[v]);
    }
    for (const uint32_t index : box.indices) run->indices.push_back(first + index);
  }
  run->closed = box.closed;
  return run;
}

// The lane marks from one end of the street to the other: runs of dashes that share one mesh (the
// shorter run at the end has its own), so a long street costs one object a run, not one a dash.
void LaneMarks(const CourseRect& street, float top, engine::Transform& road) {
  const float length = street.Size().z;
  // Written as a negation so that a length that is not a number is turned away too, before it is
  // cast to an integer.
  if (!(length > 0.0f)) return;
  const auto dashes = static_cast<long long>(std::ceil(length / kDashPeriod));
  // Capped at one run's worth before the narrowing to int. A street of 50 has ceil(50 / 7) = 8
  // dashes, so this mesh holds 8; one of 1000 has 143, so it holds 64.
  const std::shared_ptr<const engine::Mesh> full = DashRun(static_cast<int>(std::min<long long>(dashes, kLaneDashesPerRun)));
  const engine::Material paint = Paint(kLaneColor, 0.3f);
  for (long long first = 0; first < dashes; first += kLaneDashesPerRun) {
    const long long count = std::min<long long>(kLaneDashesPerRun, dashes - first);
    // Only the last run can be short: 143 dashes make runs of 64, 64 and 15, and the 15 get a mesh
    // of their own. When the first run is also the last, the mesh above already has its count.
    const auto mesh = count == kLaneDashesPerRun || first == 0 ? full : DashRun(static_cast<int>(count));
    // The dash is 0.05 high and centred 0.02 above the road, so its underside lies just below the
    // surface and no gap shows.
    AddShape(road, "Lane", mesh, paint, {kLaneX, top + 0.02f, street.min.z + static_cast<float>(first) * kDashPeriod});
  }
}

void Street(const Course& course, engine::Transform& parent) {
  // The course must have at least one death zone, as front() has no meaning on an empty list.
  const CourseRect& street = course.deathZones.front();
  const float length = street.Size().z;
  const float midZ = street.Center().z;
  const float top = course.streetTop;
  auto* road = engine::GameObject::Create("Street", &parent);
  // Across x the road spans 20 to -160, so it is 180 wide and centred at -70. Its centre lies half
  // its thickness below streetTop, which puts the upper face exactly there.
  AddShape(road->transform(), "Road", engine::Meshes::Box(), Paint(course.look.street),
           {(kRoadNear + kRoadFar) * 0.5f, top - kRoadThickness * 0.5f, midZ}, {kRoadNear - kRoadFar, kRoadThickness, length});
  // Spans x from -5 to -2 and stands on the road's surface, its centre raised by half the rise.
  AddShape(road->transform(), "Kerb", engine::Meshes::Box(), Paint(Shade(course.look.street, 1.8f)),
           {-kKerbWidth * 0.5f - 2.0f, top + kKerbRise * 0.5f, midZ}, {kKerbWidth, kKerbRise, length});
  LaneMarks(street, top, road->transform());
}

void Block(const CourseScenery& block, const CourseLook& look, float streetTop, engine::Transform& parent) {
  engine::Material facade = Paint(block.color);
  if (!block.far) {
    facade.pattern = engine::SurfacePattern::Windows;
    facade.patternColor = look.windows;
    facade.patternScale = {kWindowsPerUnit, kWindowsPerUnit};
  }
  // The block's depth runs along x and its width along z, the direction of the street. Raising the
  // centre by half the height puts its foot at streetTop.
  auto* object = AddShape(parent, block.far ? "Skyline" : "Building", engine::Meshes::Box(), facade,
                          {block.x, streetTop + block.height * 0.5f, block.z}, {block.depth, block.height, block.width});
  if (block.far) return;
  // The roof is a child of the scaled box, so its numbers are fractions of the block. Dividing by
  // the height cancels that scale: at height 20 the thickness is 0.025 and the centre 0.5125,
  // which is 0.5 thick and resting on the top. The 1.04 lets it overhang by 2% of the block on
  // each side. The height must not be zero.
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
