/*
 * Turns the running game into what a player could see and press, as one AutoplaySight per frame.
 * Look is the way in: it decides whether the references kept from the last walk over the scene
 * will still do, calls Refresh when they won't, and then reads buttons, tip, wardrobe and climber
 * through them. LookAtTheClimber has to run before LookAtTheCourse, which searches the AlongCourse
 * grids around the position and reach that the first has filled in.
 */
#include "app/AutoplayEyes.h"

#include "app/AutoplayJudge.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level_ui/LevelPanel.h"
#include "game/level_ui/TutorialVisuals.h"
#include "game/level_ui/WardrobeWindow.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerAnimParams.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerTargetTracker.h"
#include "game/world/Building.h"
#include "game/world/BuildingAutojumpZone.h"
#include "game/world/BuildingLevel.h"
#include "game/world/BuildingTrap.h"
#include "game/world/DamageObject.h"
#include "game/world/DeathBox.h"

namespace app {

// The box of the course plane a collider covers.
SeenBox AutoplayEyes::BoxOf(const engine::Collider& collider) {
  const engine::PlaneSection s = collider.Section();
  engine::Vector2 half;
  switch (s.kind) {
    case engine::PlaneSection::Kind::Circle: half = {s.radius, s.radius}; break;
    case engine::PlaneSection::Kind::Box: {
      const float c = std::fabs(std::cos(s.angle)), n = std::fabs(std::sin(s.angle));
      // The upright box around a turned one: half extents of 2 by 1 turned by 90 degrees give 1 by
      // 2, and by 30 degrees about 2.23 by 1.87.
      half = {s.halfExtents.x * c + s.halfExtents.y * n, s.halfExtents.x * n + s.halfExtents.y * c};
      break;
    }
    case engine::PlaneSection::Kind::Capsule:
      // The middle line is projected on each axis and the round ends add the radius whichever way
      // it points: half length 1 and radius 0.5 at 90 degrees give 0.5 by 1.5.
      half = {std::fabs(std::cos(s.angle)) * s.halfLength + s.radius, std::fabs(std::sin(s.angle)) * s.halfLength + s.radius};
      break;
  }
  return {s.center.x - half.x, s.center.y - half.y, s.center.x + half.x, s.center.y + half.y};
}

namespace {

using engine::Vector2;
using engine::Vector3;

bool Flat(const engine::Transform& t) {
  // The scale includes the parents', so a button counts as flat while a window above it is still
  // scaled to nothing.
  const Vector3 s = t.LossyScale();
  return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}

// The nearest button up from a hit graphic: what a press there would press.
const engine::Button* ButtonAt(const engine::Graphic& hit) {
  for (const engine::GameObject* o = &hit.gameObject(); o; o = o->Parent()) {
    // A disabled button is passed over and the climb goes on, so an enabled one further up can
    // still be the answer.
    if (const auto* b = o->GetComponent<engine::Button>(); b && b->IsActiveAndEnabled()) return b;
  }
  return nullptr;
}

// A button a finger could press: shown, interactable, on an overlay canvas, not squashed by a
// window that is still opening, and on top at its own centre.
std::optional<Vector2> PressableAt(const engine::Button& button, std::vector<engine::Graphic*>& hits) {
  if (!button.IsInteractable() || Flat(button.transform())) return std::nullopt;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.transform());
  const engine::Canvas* canvas = button.gameObject().GetComponentInParent<engine::Canvas>();
  if (!rect || !canvas || canvas->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay) return std::nullopt;
  // The rectangle's centre, not the transform's position, which is the pivot and may sit on an
  // edge.
  const Vector2 local = rect->GetRect().Center();
  const Vector3 world = rect->TransformPoint({local.x, local.y, 0.0f});
  const Vector2 at{world.x, world.y};
  const auto* events = engine::Runtime::TryGetSystem<engine::EventSystem>();
  if (!events) return std::nullopt;
  events->RaycastAll(at, hits);
  // The first hit has to lead back to this very button. Its own label in front is fine, since
  // ButtonAt climbs from it; a graphic of another window in front rules the press out.
  if (hits.empty() || ButtonAt(*hits.front()) != &button) return std::nullopt;
  return at;
}

void LookAtTheClimber(const Varko::Player::PlayerCore& core, SeenClimber& seen) {
  using Varko::Player::HookState;
  // Used without a test: Look has already turned away a climber that has no body. The other parts
  // may be missing, and their fields then keep their defaults.
  const engine::Rigidbody* body = core.ownRigidbody.Get();
  seen.id = core.gameObject().InstanceId();
  seen.position = body->Position();
  seen.velocity = body->Velocity();
  if (const auto* sphere = core.gameObject().GetComponent<engine::SphereCollider>()) {
    seen.radius = sphere->Radius() * core.transform().LossyScale().x;
  }
  // Until this is true Autoplay keeps tapping to start the level; on the wall it holds whatever
  // gravity says.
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
    seen.hookMin = hook->hookMin;
  }
  if (const Varko::Player::PlayerTargetTracker* tracker = core.tracker.Get()) {
    const Vector3 size = tracker->transform().LossyScale();
    // The tracker's scale is taken as its full size, so a z scale of 10 reaches 5 to each side.
    // Course z goes into x here.
    seen.trackerReach = {std::fabs(size.z) * 0.5f, std::fabs(size.y) * 0.5f};
  }
  seen.climbing = core.IsClimbing();
  seen.knockedDown = core.ClimbDirection() < 0.0f;
  if (const engine::Animator* anim = core.ownAnim.Get()) {
    using namespace Varko::Player::PlayerAnimParams;
    seen.ended = anim->GetBool(kVictory) || anim->GetBool(kPrevictory);
  }
  seen.energy = core.Energy();
  seen.coins = core.PurseCoins();
  seen.invulnerability = core.Invulnerability();
  seen.velocityBoost = core.velocityBoost;
  seen.speedLimit = core.speedLimit;
  if (const auto* panel = dynamic_cast<const Varko::UI::Panels::LevelPanel*>(core.level.Get())) {
    seen.multiplier = panel->ScoreMultiplier();
  }
}

}  // namespace

void AutoplayEyes::LookAtTheCourse(SeenClimber& seen) {
  // Only what lies near enough to matter: the judge's stretch of the course and the tracker's
  // reach, and for grab points, which are read where they are now, room for moving ones.
  const float behind = std::max(AutoplayJudge::kBehind, seen.trackerReach.x) + kPointRoom;
  const float ahead = std::max(AutoplayJudge::kAhead, seen.trackerReach.x) + kPointRoom;
  const float z = seen.position.z;
  pointsAlong_.Find(z - behind, z + ahead, found_);
  // An index found is also the index into points_, because Refresh fills the list and its grid in
  // step; the hazards and death zones below rely on the same.
  for (const uint32_t i : found_) {
    const auto& point = points_[i];
    // A point that is gone is skipped, not erased, as erasing would shift the indices the grid
    // holds.
    if (!point) continue;
    const bool marked = point->animIndicator && point->animIndicator->GetBool("Appear");
    seen.grabPoints.push_back({point->transform().Position(), point->IsDamaging(), marked});
  }
  hazardsAlong_.Find(z - behind, z + ahead, found_);
  for (const uint32_t i : found_) seen.hazards.push_back(hazards_[i]);
  deathZonesAlong_.Find(z - behind, z + ahead, found_);
  for (const uint32_t i : found_) seen.deathZones.push_back(deathZones_[i]);
  // Where the climber is taken onto the finisher: a player learns it on the first try.
  if (runUp_) {
    if (const auto* collider = runUp_->gameObject().GetComponent<engine::Collider>()) seen.finisher = BoxOf(*collider);
    seen.finisherFoot = runUp_->transform().Position();
  }
  // The traps' arms matter only on the wall, and a finisher has many of them.
  if (seen.climbing) {
    for (const auto& trap : traps_) {
      if (!trap || !trap->IsActive()) continue;
      if (const auto* collider = trap->gameObject().GetComponent<engine::Collider>()) {
        seen.traps.push_back({trap->gameObject().InstanceId(), BoxOf(*collider), trap->HitboxRaised()});
      }
    }
  }
  if (!building_) return;
  const auto& floors = building_->Floors();
  seen.floorCount = static_cast<int>(floors.size());
  const auto* last = building_->LastFloor();
  for (size_t i = 0; i < floors.size(); ++i) {
    // Floors count from 1, so index 2 is reported as 3; with no match the default stays.
    if (floors[i].Get() == last) seen.floorReached = static_cast<int>(i) + 1;
  }
}

AutoplaySight AutoplayEyes::Look() {
  AutoplaySight sight;
  Look(sight);
  return sight;
}

void AutoplayEyes::Look(AutoplaySight& sight) {
  // What a scene holds is looked for when it comes, when the finisher has put up its floors (on
  // its first frame), and now and then after; in between the bot only looks at how it changed.
  const engine::Scene& scene = engine::SceneManager::GetActiveScene();
  const size_t floors = building_ ? building_->Floors().size() : 0;
  // The name is compared too, as a new scene may lie at the old one's address. The counter reaches
  // 300 on the 300th look after a Refresh. A lost climber asks for one Refresh, not one every
  // frame, because hadClimber_ is set again below.
  if (&scene != scene_ || scene.Name() != sceneName_ || ++sinceRefresh_ >= kRefreshFrames || (hadClimber_ && !climber_) ||
      floors != floorsSeen_) {
    Refresh();
  }
  // The last frame's sight is filled again, its lists keeping their room.
  sight.scene = sceneName_;
  sight.buttons.clear();
  sight.shopButtons.clear();
  sight.tip.clear();
  for (const auto& [button, answer] : buttons_) {
    // Refresh keeps hidden buttons as well, so a window that opens later is noticed here without a
    // new walk.
    if (!button || !button->gameObject().ActiveInHierarchy()) continue;
    if (auto at = PressableAt(*button, hits_)) sight.buttons.push_back({answer, *at});
  }
  for (const auto& [button, answer] : shopButtons_) {
    if (!button || !button->gameObject().ActiveInHierarchy()) continue;
    if (auto at = PressableAt(*button, hits_)) sight.shopButtons.push_back({answer, *at});
  }
  if (tip_ && tip_->ownTutorial && tip_->ownAnim && tip_->ownAnim->GetBool(Varko::UI::TutorialVisuals::kAppear)) {
    sight.tip = tip_->ownTutorial->text();
  }
  sight.wardrobeUp = std::any_of(wardrobes_.begin(), wardrobes_.end(), [](const auto& w) { return w && w->gameObject().ActiveInHierarchy(); });
  // Taken after any Refresh, so the next look compares with what this one really had.
  hadClimber_ = static_cast<bool>(climber_);
  if (!climber_ || !climber_->ownRigidbody || !climber_->gameObject().ActiveInHierarchy()) {
    sight.climber.reset();
    return;
  }
  SeenClimber& seen = sight.climber ? *sight.climber : sight.climber.emplace();
  // The lists are moved out, the rest is reset so that no rope or finisher lingers from the last
  // frame, and the lists go back emptied, since LookAtTheCourse only appends.
  std::vector<SeenGrabPoint> points = std::move(seen.grabPoints);
  std::vector<SeenBox> hazards = std::move(seen.hazards), deathZones = std::move(seen.deathZones);
  std::vector<SeenTrap> traps = std::move(seen.traps);
  seen = SeenClimber{};
  points.clear();
  hazards.clear();
  deathZones.clear();
  traps.clear();
  seen.grabPoints = std::move(points);
  seen.hazards = std::move(hazards);
  seen.deathZones = std::move(deathZones);
  seen.traps = std::move(traps);
  seen.gravity = engine::Physics::Gravity();
  seen.step = engine::Time::FixedDeltaTime();
  LookAtTheClimber(*climber_, seen);
  LookAtTheCourse(seen);
}

}  // namespace app
