/*
 * Holds a body's settings and hands changes to the physics world, which does the simulating.
 * Setters store the value first because Configure reads the fields back; while unregistered, a
 * body just keeps it. Pose calls go straight to the transform, and the interpolation mode is kept
 * outside the body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Interpolation.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer, so one still registered must leave before its memory
  // goes; at shutdown the world may be gone already.
  if (registered_) {
    if (auto* world = Runtime::TryGetSystem<PhysicsWorld>()) world->Unregister(*this);
  }
}

void Rigidbody::OnEnable() { Runtime::GetSystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  if (auto* world = Runtime::TryGetSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (registered_) Runtime::GetSystem<PhysicsWorld>().Configure(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (registered_) Runtime::GetSystem<PhysicsWorld>().Configure(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (registered_) Runtime::GetSystem<PhysicsWorld>().Configure(*this);
}

void Rigidbody::SetMass(float mass) {
  // Keeps the mass above zero: 0 or -2 becomes 1e-7.
  mass_ = std::max(mass, 1e-7f);
  if (registered_) Runtime::GetSystem<PhysicsWorld>().Configure(*this);
}

void Rigidbody::MovePosition(Vector3 position) {
  // A second call before the step replaces the first target. Waking matters because the step walks
  // awake bodies only, so a sleeping one would never take its move.
  pendingMove_ = position;
  if (registered_) Runtime::GetSystem<PhysicsWorld>().Wake(*this);
}

Vector3 Rigidbody::Position() const { return transform().Position(); }
void Rigidbody::SetPosition(Vector3 position) { transform().SetPosition(position); }
Quaternion Rigidbody::Rotation() const { return transform().Rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform().SetRotation(rotation); }

RigidbodyInterpolation Rigidbody::Interpolation() const {
  return engine::Interpolation::IsInterpolated(transform()) ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None;
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
  engine::Interpolation::SetInterpolated(transform(), mode == RigidbodyInterpolation::Interpolate);
}

}  // namespace engine
