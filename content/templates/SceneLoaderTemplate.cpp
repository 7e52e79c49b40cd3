/*
 * Registers the recipe for the scene-transition screen with the resource system. The registered
 * function builds a root with its own canvas, a full-screen background and a title, then adds the
 * animator, the relay and the screen component that refers to both. It returns the root, fully
 * wired.
 */
#include "content/templates/SceneLoaderTemplate.h"

#include "content/templates/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/SceneLoaderObject.h"
#include "game/core/AnimStopAction.h"

namespace content {

namespace {

constexpr const char* kController = "animations/SceneLoaderScreen.json";
// Above every other canvas of the game, so the screen covers windows and the HUD too.
constexpr int kSortingOrder = 1000;
// The game's sky at the zenith, and white lettering.
constexpr engine::Color kBackground{0.29f, 0.56f, 0.93f, 1.0f};
constexpr engine::Color kTitleColor = engine::Color::white();
constexpr int kTitleFontSize = 150;
constexpr engine::Vector2 kTitleSize{1000.0f, 300.0f};

}  // namespace

void RegisterSceneLoaderTemplate() {
  // Keyed by the loader's own path constant, so registration and lookup cannot drift apart.
  engine::Resources::RegisterTemplate(TAK::Main::SceneLoaderManager::SceneLoader::kScreenTemplatePath, [] {
    engine::GameObject* root = ui::Object("SceneLoaderPrefab", nullptr);
    // Halfway between matching width and matching height, so neither dimension alone sets the
    // scale.
    root->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);

    engine::GameObject* background = ui::Object("Background", &root->transform());
    ui::Stretch(background);
    ui::AddImage(background, kBackground);  // also keeps clicks off the game

    engine::GameObject* title = ui::Object("Title", &root->transform());
    ui::Rect(title).SetSizeDelta(kTitleSize);
    // The product name stays on one line, so a long one runs past the 1000-unit rectangle instead
    // of wrapping.
    ui::AddLineLabel(title, engine::Application::ProductName(), kTitleFontSize, kTitleColor);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load(kController));
    auto* relay = root->AddComponent<TAK::Common::AnimStopAction>();
    auto* screen = root->AddComponent<SceneLoaderObject>();
    // Both references are set before the root is handed back.
    screen->animator = animator;
    screen->animStopAction = relay;
    return root;
  });
}

}  // namespace content
