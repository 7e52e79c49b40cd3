#pragma once

namespace content {

struct LevelSceneParts;

// The camera rig at the course's start around the scene's main camera; it fills
// `parts.cameraRig`, whose player the climber's builder sets.
void BuildLevelCameraRig(LevelSceneParts& parts);

}  // namespace content
