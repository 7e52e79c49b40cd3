#include "content/templates/SceneLoaderTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

engine::RectTransform& Rect(engine::GameObject* object) { return dynamic_cast<engine::RectTransform&>(object->transform()); }

void Stretch(engine::RectTransform& rect) {
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

void RegisterSceneLoaderTemplate() {
  engine::Resources::RegisterTemplate(TAK::Main::SceneLoaderManager::SceneLoader::kScreenTemplatePath, [] {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("SceneLoaderPrefab");
    root->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);

    engine::GameObject* background = engine::GameObject::Create<engine::RectTransform>("Background", &root->transform());
    Stretch(Rect(background));
    background->AddComponent<engine::Image>()->SetColor(kBackground);  // also keeps clicks off the game

    engine::GameObject* title = engine::GameObject::Create<engine::RectTransform>("Title", &root->transform());
    Rect(title).SetSizeDelta(kTitleSize);
    auto* text = title->AddComponent<engine::Text>();
    text->SetText(engine::Application::ProductName());
    text->SetFontSize(kTitleFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetColor(kTitleColor);
    text->SetRaycastTarget(false);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load(kController));
    auto* relay = root->AddComponent<TAK::Common::AnimStopAction>();
    auto* screen = root->AddComponent<SceneLoaderObject>();
    screen->animator = animator;
    screen->animStopAction = relay;
    return root;
  });
}

}  // namespace content
