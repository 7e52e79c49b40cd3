#include "app/AutoplayEyes.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/level_ui/LevelPanel.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerTargetTracker.h"
#include "game/world/Building.h"
#include "game/world/BuildingLevel.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr const char* kAnswers[] = {kConsentAnswer, kRateUsAnswer, kClaimAnswer, kRetryAnswer};

bool Flat(const engine::Transform& t) {
  const Vector3 s = t.LossyScale();
  return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}

// The nearest button up from a hit graphic: what a press there would press.
const engine::Button* ButtonAt(const engine::Graphic& hit) {
  for (const engine::GameObject* o = &hit.gameObject(); o; o = o->Parent()) {
    if (const auto* b = o->GetComponent<engine::Button>(); b && b->IsActiveAndEnabled()) return b;
  }
  return nullptr;
}

// A button a finger could press: shown, interactable, on an overlay canvas, not squashed by a
// window that is still opening, and on top at its own centre.
std::optional<Vector2> PressableAt(const engine::Button& button) {
  if (!button.IsInteractable() || Flat(button.transform())) return std::nullopt;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.transform());
  const engine::Canvas* canvas = button.gameObject().GetComponentInParent<engine::Canvas>();
  if (!rect || !canvas || canvas->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay) return std::nullopt;
  const Vector2 local = rect->GetRect().Center();
  const Vector3 world = rect->TransformPoint({local.x, local.y, 0.0f});
  const Vector2 at{world.x, world.y};
  const auto* events = engine::Runtime::TryGetSystem<engine::EventSystem>();
  if (!events) return std::nullopt;
  const std::vector<engine::Graphic*> hits = events->RaycastAll(at);
  if (hits.empty() || ButtonAt(*hits.front()) != &button) return std::nullopt;
  return at;
}

void LookAtButtons(AutoplaySight& sight) {
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    for (const char* answer : kAnswers) {
      if (!engine::PathEndsWith(button->gameObject().Path(), answer)) continue;
      if (auto at = PressableAt(*button)) sight.buttons.push_back({answer, *at});
    }
  }
}

void LookAtTheFinisher(SeenClimber& seen) {
  const auto* building = engine::FindObjectOfType<Varko::Environment::Finisher::Building>();
  if (!building) return;
  const Vector3 foot = building->transform().Position();
  constexpr float kRunUp = 14.0f;  // the climber is taken onto the facade from this far before it
  seen.finisher = SeenBox{foot.z - kRunUp, foot.y, foot.z, foot.y + 1000.0f};
  const auto& floors = building->Floors();
  const auto* last = building->LastFloor();
  for (size_t i = 0; i < floors.size(); ++i) {
    if (floors[i].Get() == last) seen.floorReached = static_cast<int>(i) + 1;
  }
}

void LookAtTheClimber(const Varko::Player::PlayerCore& core, SeenClimber& seen) {
  using Varko::Player::HookState;
  const engine::Rigidbody* body = core.ownRigidbody.Get();
  seen.id = core.gameObject().InstanceId();
  seen.position = body->Position();
  seen.velocity = body->Velocity();
  if (const auto* sphere = core.gameObject().GetComponent<engine::SphereCollider>()) {
    seen.radius = sphere->Radius() * core.transform().LossyScale().x;
  }
  seen.dropped = body->UseGravity() || core.IsClimbing();
  if (const Varko::Player::PlayerHook* hook = core.hook.Get()) {
    seen.hook = hook->ownState == HookState::Held         ? SeenClimber::Hook::Held
                : hook->ownState == HookState::Approaching ? SeenClimber::Hook::Flying
                                                           : SeenClimber::Hook::None;
    if (hook->hookTarget) seen.hookTarget = hook->hookTarget->Position();
    seen.ropeLength = hook->GetLength();
    seen.hookSpeed = hook->hookSpeed;
    seen.catchDistance = Varko::Player::PlayerHook::kCatchDistance;
    seen.hookMax = hook->hookMax;
    seen.hookMaxComply = hook->hookMaxComply;
  }
  if (const Varko::Player::PlayerTargetTracker* tracker = core.tracker.Get()) {
    const Vector3 size = tracker->transform().LossyScale();
    seen.trackerReach = {std::fabs(size.z) * 0.5f, std::fabs(size.y) * 0.5f};
  }
  seen.climbing = core.IsClimbing();
  seen.knockedDown = core.ClimbDirection() < 0.0f;
  if (const engine::Animator* anim = core.ownAnim.Get()) seen.ended = anim->GetBool("Victory") || anim->GetBool("Previctory");
  seen.energy = core.Energy();
  seen.coins = core.PurseCoins();
  seen.invulnerability = core.Invulnerability();
  seen.velocityBoost = core.velocityBoost;
  seen.swingSpeedLimit = core.speedLimit;
  if (const auto* panel = core.level.Get()) seen.multiplier = panel->ScoreMultiplier();
}

void LookAtTheCourse(SeenClimber& seen) {
  for (const auto* point : engine::FindObjectsOfType<Varko::Environment::Grabbable>()) {
    const bool marked = point->animIndicator && point->animIndicator->GetBool("Appear");
    seen.grabPoints.push_back({point->transform().Position(), point->IsDamaging(), marked});
  }
}

}  // namespace

AutoplaySight LookAtTheGame() {
  AutoplaySight sight;
  sight.scene = engine::SceneManager::GetActiveScene().Name();
  LookAtButtons(sight);
  const auto* core = engine::FindObjectOfType<Varko::Player::PlayerCore>();
  if (!core || !core->ownRigidbody) return sight;
  SeenClimber& seen = sight.climber.emplace();
  seen.gravity = engine::Physics::Gravity();
  seen.step = engine::Time::FixedDeltaTime();
  LookAtTheClimber(*core, seen);
  LookAtTheCourse(seen);
  LookAtTheFinisher(seen);
  return sight;
}

}  // namespace app
