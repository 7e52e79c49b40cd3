/*
 * Instantiates the climber and links it to the rest of the level. It reads the course, level panel
 * and camera rig from parts, so it runs after their builders.
 */
#include "content/scenes/LevelClimber.h"

#include "content/scenes/LevelSceneParts.h"
#include "content/templates/ClimberTemplate.h"
#include "content/world/Course.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "game/level_ui/LevelPanel.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"

namespace content {

void BuildLevelClimber(LevelSceneParts& parts) {
  engine::GameObject* climber = engine::Instantiate(engine::Resources::LoadTemplate(kClimberTemplate),
                                                    parts.course->start.At(),
                                                    engine::Quaternion::identity());
  // The component is looked up on the template's root and used unchecked below, so the template
  // must carry it there.
  parts.climber = climber->GetComponent<Varko::Player::PlayerCore>();
  parts.climber->level = parts.levelPanel;
  parts.climber->groundHeight = parts.course->streetTop;
  // The camera follows it, so it is drawn between physics steps like the rig.
  if (parts.climber->ownRigidbody) parts.climber->ownRigidbody->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // The rig was built before there was a climber, so its player is filled in here.
  if (parts.cameraRig) parts.cameraRig->player = parts.climber;
}

}  // namespace content
