#pragma once

#include "content/world/Course.h"
#include "engine/core/GameObject.h"

namespace content::world {

// What the course stands in front of: the street along the whole course (a dark road with its
// lane marks) and the scenery blocks, near ones with lit windows and roofs, far ones plain in the
// haze. Nothing here takes part in the physics.
void BuildScenery(const Course& course, engine::Transform& parent);

// The lane's dashes come in runs of this many, each run one object ("Lane") with one mesh.
inline constexpr int kLaneDashesPerRun = 64;

}  // namespace content::world
