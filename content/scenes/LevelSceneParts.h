#pragma once

#include <memory>

namespace engine {
class Camera;
class GameObject;
class Light;
}  // namespace engine

namespace TAK {
class WindowLoader;
}

namespace Varko::Environment::Finisher {
class Building;
}

namespace Varko::UI::Panels {
class LevelPanel;
}

namespace Varko::Player {
class PlayerCamera;
class PlayerCore;
}  // namespace Varko::Player

namespace content {

struct Course;

// What the builders of a level scene hand on to each other. The frame fills the first block; each
// builder after it (course and world, HUD and level panel, camera rig, climber) reads what came
// before and adds its own fields below.
struct LevelSceneParts {
  int level = 1;  // the scene's number, 1 to kLevelSceneCount

  // The frame.
  engine::Camera* camera = nullptr;         // the main camera, a root object until a rig takes it
  engine::Light* light = nullptr;           // the sun
  engine::GameObject* canvas = nullptr;     // the screen canvas, marked with CanvasIdentifier
  TAK::WindowLoader* windowLoader = nullptr;  // the modal windows, kept on top of the canvas

  // The course and world (content/world/LevelCourse.h).
  std::shared_ptr<const Course> course;  // the level's course file as read: start, grab points, ...
  Varko::Environment::Finisher::Building* building = nullptr;  // the finisher; its panel is set once the panel exists

  // HUD and level panel.
  Varko::UI::Panels::LevelPanel* levelPanel = nullptr;  // on the canvas, wired to the HUD and windows

  // The camera rig (content/scenes/LevelCameraRig.h).
  Varko::Player::PlayerCamera* cameraRig = nullptr;  // at the course's start, holding the main camera; follows `climber`

  // The climber (content/scenes/LevelClimber.h).
  Varko::Player::PlayerCore* climber = nullptr;  // its root, at the course's start
};

}  // namespace content
