/*
 * Makes the root canvas object that the boot scene and the level scenes hang their interface on.
 */
#include "content/scenes/ScreenCanvas.h"

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/CanvasIdentifier.h"

namespace content {

namespace {

constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};
// Full weight on height: a 1440x1920 screen keeps scale 1 and is 1440 units wide, while 540x960
// gets scale 0.5 and 1080 units.
constexpr float kMatchHeight = 1.0f;

}  // namespace

engine::GameObject* CreateScreenCanvas(const std::string& name) {
  engine::GameObject* canvas = ui::Object(name, nullptr);
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution(kReferenceResolution);
  scaler->SetMatchWidthOrHeight(kMatchHeight);
  canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->AddComponent<TAK::Common::CanvasIdentifier>();
  return canvas;
}

}  // namespace content
