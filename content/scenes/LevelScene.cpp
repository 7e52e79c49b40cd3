#include "content/scenes/LevelScene.h"

#include "content/scenes/LevelCameraRig.h"
#include "content/scenes/LevelClimber.h"
#include "content/scenes/LevelSceneParts.h"
#include "content/scenes/ScreenCanvas.h"
#include "content/templates/LevelHud.h"
#include "content/templates/WindowSetTemplate.h"
#include "content/world/LevelCourse.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/boot/EditorLoader.h"
#include "game/boot/WindowLoader.h"
#include "game/level_ui/LevelPanel.h"
#include "game/world/Building.h"

namespace content {

namespace {

// A clear morning until the course sets its own time of day. The camera looks along -x at the
// course plane, so +z runs to the right of the screen.
constexpr engine::Color kSkyTop{0.22f, 0.47f, 0.90f, 1.0f};
constexpr engine::Color kSkyHorizon{0.62f, 0.80f, 0.98f, 1.0f};
constexpr engine::Color kSkyBottom{0.36f, 0.45f, 0.60f, 1.0f};
constexpr engine::Color kAmbient{0.55f, 0.58f, 0.66f, 1.0f};
constexpr float kFogStart = 60.0f;
constexpr float kFogEnd = 260.0f;
constexpr engine::Color kSun{1.0f, 0.96f, 0.88f, 1.0f};
constexpr float kSunIntensity = 1.0f;
constexpr engine::Vector3 kSunAngles{50.0f, -120.0f, 0.0f};
constexpr engine::Vector3 kCameraAt{28.0f, 6.0f, 0.0f};
constexpr engine::Vector3 kCameraAngles{0.0f, -90.0f, 0.0f};
constexpr float kFieldOfView = 60.0f;
constexpr float kFarClip = 600.0f;

void BuildFrame(LevelSceneParts& parts) {
  engine::RenderSettings::SetSkyGradient(kSkyTop, kSkyHorizon, kSkyBottom);
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogColor(kSkyHorizon);
  engine::RenderSettings::SetFogDistances(kFogStart, kFogEnd);
  engine::RenderSettings::SetAmbientLight(kAmbient);

  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform().SetPosition(kCameraAt);
  cameraObject->transform().SetRotation(engine::Quaternion::Euler(kCameraAngles));
  parts.camera = cameraObject->AddComponent<engine::Camera>();
  parts.camera->SetIsMainCamera(true);
  parts.camera->SetFieldOfView(kFieldOfView);
  parts.camera->SetFarClipPlane(kFarClip);

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform().SetRotation(engine::Quaternion::Euler(kSunAngles));
  parts.light = sun->AddComponent<engine::Light>();
  parts.light->SetColor(kSun);
  parts.light->SetIntensity(kSunIntensity);

  parts.canvas = CreateScreenCanvas("Canvas");
  engine::GameObject* windows =
      engine::Instantiate(engine::Resources::LoadTemplate(kWindowSetTemplatePath), &parts.canvas->transform());
  parts.windowLoader = windows->GetComponent<TAK::WindowLoader>();
}

// The windows cover whatever the builders put on the canvas.
void FinishFrame(const LevelSceneParts& parts) { parts.windowLoader->transform().SetAsLastSibling(); }

void BuildLevelScene(int level) {
  LevelSceneParts parts;
  parts.level = level;
  BuildFrame(parts);
  // One call per builder, in this order: course and world, HUD and level panel, camera rig,
  // climber. A course that cannot be read leaves the level unbuilt rather than half-built.
  if (!BuildLevelCourse(parts)) return;
  BuildLevelFlow(parts);
  parts.building->level = parts.levelPanel;
  BuildLevelCameraRig(parts);
  BuildLevelClimber(parts);
  FinishFrame(parts);
}

}  // namespace

std::string LevelSceneName(int level) { return TAK::LevelScenes::SceneName(level); }

void RegisterLevelScenes() {
  for (int level = 1; level <= kLevelSceneCount; ++level) {
    engine::SceneManager::RegisterScene(LevelSceneName(level), [level] { BuildLevelScene(level); });
  }
}

bool LoadLevelSceneDirectly(const std::string& name) {
  bool known = false;
  for (int level = 1; level <= kLevelSceneCount; ++level) known = known || name == LevelSceneName(level);
  if (!known || !engine::SceneManager::LoadScene(name)) return false;
  engine::GameObject::Create("EditorLoader")->AddComponent<EditorLoader>();
  return true;
}

}  // namespace content
