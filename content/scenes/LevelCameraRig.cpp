/*
 * Stands the rig where the climber will start; camera and course must already be set in parts.
 */
#include "content/scenes/LevelCameraRig.h"

#include "content/scenes/LevelSceneParts.h"
#include "content/templates/CameraRig.h"
#include "content/world/Course.h"

namespace content {

void BuildLevelCameraRig(LevelSceneParts& parts) {
  parts.cameraRig = AddCameraRig(*parts.camera, parts.course->start.At());
}

}  // namespace content
