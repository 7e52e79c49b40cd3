#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class b2Body;

namespace engine {

class Collider;

// Whether a body is drawn between physics steps (engine/render/Interpolation.h).
enum class RigidbodyInterpolation { None, Interpolate };

// A simulated body in the course plane (Box2D's x, y are our z, y). The object's x position and x
// velocity are carried by the engine itself: no force, joint or collision acts on them.
//
// The transform is the truth between steps: writes to it are pushed into the body before each
// step (a teleport that keeps the velocity), and the simulated pose is written back after it.
// Box2D moves a body at most 2 units per step (b2_maxTranslation; 100 units/s at 0.02 s steps), so
// tune speeds below that. Kinematic bodies move only by their transform and MovePosition; their
// velocity is not applied.
class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  // Radians per second; only the x component (turning in the course plane) is simulated.
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 radiansPerSecond) { angularVelocity_ = radiansPerSecond; }

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  float Mass() const { return mass_; }
  void SetMass(float mass);

  // The object's world pose; setting it teleports the body at the next step.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  // Moves the body to `position` within the next step: a kinematic body travels there with the
  // matching velocity (and pushes what is in the way), a dynamic one is placed there and keeps its
  // velocity.
  void MovePosition(Vector3 position);

  // Interpolate draws the body between its last two steps' poses; the simulation is untouched.
  RigidbodyInterpolation Interpolation() const;
  void SetInterpolation(RigidbodyInterpolation mode);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  float mass_ = 1.0f;
  std::optional<Vector3> pendingMove_;

  // Kept by PhysicsWorld.
  bool registered_ = false;
  b2Body* body_ = nullptr;
  Vector3 pushedPosition_;    // the transform's pose as the body last saw it
  Quaternion pushedRotation_;
  float pushedAngle_ = 0.0f;  // the body's Box2D angle at that moment
  std::vector<Collider*> colliders_;
  size_t listIndex_ = 0;
  // Stepped: not a still body that the world has left out of its steps until something moves it.
  bool awake_ = false;
  size_t awakeIndex_ = 0;
};

}  // namespace engine
