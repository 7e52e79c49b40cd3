#pragma once

#include "engine/math/Vector3.h"

namespace content {

struct LevelSceneParts;

// The climber at `start` (the course's), reporting to the scene's level panel and followed by its
// camera rig when the scene has them; it fills `parts.climber`.
void BuildLevelClimber(LevelSceneParts& parts, engine::Vector3 start);

}  // namespace content
