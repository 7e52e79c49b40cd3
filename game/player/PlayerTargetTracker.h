#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/player/Grabbable.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Varko::Player {

// The climber's trigger box (a direct child of its root) that keeps the grab points inside it and
// chooses the nearest one ahead as the main target. Its box is the object's scale; before every
// physics step and every frame it takes back its world size, whatever the climber's size (which
// grows with energy), and turns back upright, whatever the body does.
class PlayerTargetTracker : public engine::Behaviour {
 public:
  // The box in world units (x, y up, z along the course), authored by the climber's template:
  // what it can choose is what the player sees.
  engine::Vector3 worldSize;

  // The nearest grab point strictly ahead of the climber in z (towards +z when checkingRight),
  // measured in 3-D; of equally near ones the earliest to enter wins. The marker moves with the
  // choice while painting is enabled.
  void MakeTarget(bool checkingRight);
  // Hands the main target over: it is un-marked and no longer chosen. nullptr without one.
  engine::Transform* GetTarget();
  bool GetTargetDamaging() const;
  // While a shot is out nothing is marked; enabling marks the current main target at once.
  void PaintTargets(bool paintEnabled);
  // Creates the list of tracked grab points if it does not exist yet.
  void Initialize();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The grab point a collider belongs to: the Grabbable on its rigid body's object.
  static Environment::Grabbable* GrabPointOf(const engine::Collider& collider);
  engine::Vector3 CharacterPosition() const;
  // The box's world size and upright turn, whatever its parent's scale and rotation.
  void KeepBox();

  // In order of entry, without duplicates.
  std::optional<std::vector<engine::Ref<Environment::Grabbable>>> _targets;
  // Grab points not to be added again. Nothing adds to it: a point already used may be aimed at
  // again.
  std::vector<engine::Ref<Environment::Grabbable>> _usedTargets;
  engine::Ref<Environment::Grabbable> _mainTarget;
  bool _paintEnabled = false;
};

}  // namespace Varko::Player
