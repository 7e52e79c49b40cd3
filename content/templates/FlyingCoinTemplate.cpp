#include "content/templates/FlyingCoinTemplate.h"

#include "content/templates/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimStopAction.h"
#include "game/level_ui/CoinFlying.h"

namespace content {

namespace {

constexpr const char* kController = "animations/FlyingCoin.json";
// Canvas units; the flight itself is in world units, screen pixels on the overlay canvas: about
// half a second from the window to the HUD on a phone-sized screen.
constexpr float kDiameter = 76.0f;
constexpr float kSpeed = 18.0f;
constexpr float kTargetRadius = 8.0f;

}  // namespace

void RegisterFlyingCoinTemplate() {
  engine::Resources::RegisterTemplate(kFlyingCoinTemplatePath, [] {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("FlyingCoin");
    ui::DrawCoin(root, kDiameter);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load(kController));
    auto* relay = root->AddComponent<TAK::Common::AnimStopAction>();
    auto* coin = root->AddComponent<Varko::UI::CoinFlying>();
    coin->ownAnim = animator;
    coin->speed = kSpeed;
    coin->targetRadius = kTargetRadius;
    coin->animEvents = relay;
    return root;
  });
}

}  // namespace content
