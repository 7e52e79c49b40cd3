/*
 * Ties a collider to the physics world while it is enabled and gives the shapes their common world
 * frame. Setters that change a value end in ShapeChanged, which only marks a registered collider
 * as pending, so several changes in a row do no rebuilding here.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (registered_) {
    if (auto* world = Runtime::TryGetSystem<PhysicsWorld>()) world->Unregister(*this);
  }
}

void Collider::OnEnable() { Runtime::GetSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (auto* world = Runtime::TryGetSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (registered_) Runtime::GetSystem<PhysicsWorld>().MarkPending(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The climb starts at the collider's own object, so a body there wins over a parent's; dead or
  // disabled bodies are passed over.
  for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* rb = c->IsAlive() ? CachedCast<Rigidbody>(c.get()) : nullptr;
      if (rb && rb->IsActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

void Collider::WorldFrame(Vector2& center, float& angle, Vector3& scale) const {
  const Transform& t = transform();
  center = plane::ZY(t.TransformPoint(center_));
  angle = plane::PlaneAngleOf(t.Rotation());
  const Vector3 s = t.LossyScale();
  // Signs are dropped, so a mirroring scale of -2 still gives sizes a factor of 2.
  scale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace engine
