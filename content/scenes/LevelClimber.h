#pragma once

namespace content {

struct LevelSceneParts;

// The climber at the course's start, reporting to the scene's level panel and followed by its
// camera rig when the scene has one; it fills `parts.climber`.
void BuildLevelClimber(LevelSceneParts& parts);

}  // namespace content
