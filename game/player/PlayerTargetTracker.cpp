/*
 * Keeps a list of the grab points inside a trigger box and picks one of them as the main target.
 * Trigger events, and one overlap query in Start, feed the list; MakeTarget searches it, and
 * GetTarget hands the choice over and clears it. The marker follows the main target through
 * SetTarget, subject to the painting flag. Leaving the box takes a point off the list but not out
 * of the main target.
 */
#include "game/player/PlayerTargetTracker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Varko::Player {

using Environment::Grabbable;

namespace {

// Farther than anything on a course.
constexpr float kFarthest = 999999.0f;

}  // namespace

void PlayerTargetTracker::MakeTarget(bool checkingRight) {
  const engine::Vector3 self = CharacterPosition();
  float best = kFarthest;
  Grabbable* chosen = nullptr;
  if (_targets) {
    // Backwards with a non-strict comparison: of equally near points the earlier entry wins.
    for (auto it = _targets->rbegin(); it != _targets->rend(); ++it) {
      // An entry that yields null is passed over, not erased.
      Grabbable* candidate = it->Get();
      if (!candidate) continue;
      const engine::Vector3 at = candidate->transform().Position();
      // Strict on both sides: a point at exactly the climber's z is ahead in neither direction.
      const bool ahead = checkingRight ? at.z > self.z : at.z < self.z;
      if (!ahead) continue;
      const float distance = engine::Vector3::Distance(at, self);
      // With two points 5 units away, the later entry is visited first and the earlier one then
      // replaces it, because 5 <= 5.
      if (distance <= best) {
        chosen = candidate;
        best = distance;
      }
    }
  }
  // An unchanged choice keeps its marker as it is. The old target is un-marked even while painting
  // is off; a new one chosen then is marked by PaintTargets.
  if (chosen != _mainTarget.Get()) {
    if (_mainTarget) _mainTarget->SetTarget(false);
    if (chosen && _paintEnabled) chosen->SetTarget(true);
  }
  _mainTarget = chosen;
}

// Ask GetTargetDamaging before this call, since afterwards there is no main target and it answers
// false.
engine::Transform* PlayerTargetTracker::GetTarget() {
  Grabbable* target = _mainTarget.Get();
  _mainTarget = nullptr;
  if (!target) return nullptr;
  target->SetTarget(false);
  return &target->transform();
}

bool PlayerTargetTracker::GetTargetDamaging() const { return _mainTarget && _mainTarget->IsDamaging(); }

void PlayerTargetTracker::PaintTargets(bool paintEnabled) {
  _paintEnabled = paintEnabled;
  if (paintEnabled && _mainTarget) _mainTarget->SetTarget(true);
}

// Repeated calls keep the existing entries. The trigger handlers call it too, so an event that
// arrives before Start finds a list.
void PlayerTargetTracker::Initialize() {
  if (!_targets) _targets.emplace();
}

void PlayerTargetTracker::Start() {
  Initialize();
  KeepBox();
  // Grab points that start inside the box raise no trigger event; take them in as if they had.
  const engine::Vector3 halfExtents = worldSize * 0.5f;
  // The query takes half sizes and no rotation, which fits the upright box. A point also reported
  // by a trigger event is still listed once.
  for (engine::Collider* collider : engine::Physics::OverlapBox(transform().Position(), halfExtents)) {
    OnTriggerEnter(*collider);
  }
}

void PlayerTargetTracker::FixedUpdate() { KeepBox(); }

void PlayerTargetTracker::Update() { KeepBox(); }

void PlayerTargetTracker::KeepBox() {
  transform().SetRotation(engine::Quaternion::identity());
  const engine::Transform* parent = transform().Parent();
  const engine::Vector3 outer = parent ? parent->LossyScale() : engine::Vector3::one();
  // A world size of 12 under a parent scale of 2 needs a local 6. A scale near zero would blow up
  // the division, so the size is used undivided.
  const auto share = [](float size, float scale) { return std::fabs(scale) > 1e-6f ? size / scale : size; };
  transform().SetLocalScale({share(worldSize.x, outer.x), share(worldSize.y, outer.y), share(worldSize.z, outer.z)});
}

void PlayerTargetTracker::OnTriggerEnter(engine::Collider& other) {
  Initialize();
  Grabbable* point = GrabPointOf(other);
  if (!point) return;
  const bool known = std::any_of(_targets->begin(), _targets->end(),
                                 [point](const engine::Ref<Grabbable>& t) { return t == point; });
  if (!known) _targets->emplace_back(point);
}

void PlayerTargetTracker::OnTriggerExit(engine::Collider& other) {
  Initialize();
  Grabbable* point = GrabPointOf(other);
  if (!point) return;
  // The main target stays chosen until the next choice.
  std::erase_if(*_targets, [point](const engine::Ref<Grabbable>& t) { return t == point; });
}

// A collider without a rigid body yields nullptr, and both trigger handlers ignore it.
Grabbable* PlayerTargetTracker::GrabPointOf(const engine::Collider& collider) {
  engine::Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->GetComponent<Grabbable>() : nullptr;
}

engine::Vector3 PlayerTargetTracker::CharacterPosition() const {
  const engine::Transform* character = transform().Parent();
  return character ? character->Position() : transform().Position();
}

}  // namespace Varko::Player
