#pragma once

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/core/Action.h"
#include "game/player/FirstRunTutorial.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Varko::UI::Panels {
class ILevelHud;
}

namespace Varko::Player {

class EnergyCounter;
class PlayerCamera;
class PlayerHook;
class PlayerPose;
class PlayerTargetTracker;

// The climber's controller, on its root next to its rigid body. It waits for the first tap, turns
// presses into hook shots and releases, holds the climber on a rigid rope while it swings, lets it
// fly, keeps its energy, size and meter, takes hits and dies, and at the end of the course climbs
// the finisher's wall while the finger is held. Per-step rules are
// applied once per physics step as they stand. Its authored references are checked once, when it
// wakes. The pose (PlayerPose) and the first-run tutorial (FirstRunTutorial) live beside it; its
// approach and climb are in PlayerCoreClimb.cpp, its endings in PlayerCoreEndings.cpp.
class PlayerCore : public engine::Behaviour {
 public:
  // When set, a release throws the climber harder (the testers' jump boost). Cleared whenever a
  // climber is made.
  static bool multiplySpeed;
  // The energy of one floor of the finisher: the meter takes that floor's colour.
  static constexpr float _energyPerFloor = 3.5f;
  // Invulnerability a hit grants, in seconds.
  static constexpr float _invulMax = 2.0f;
  // Units a physics step the approach to the finisher carries the climber towards its target.
  static constexpr float kJumpPull = 1.0f;

  // Authored on the climber's template (and `level` by the level scene).
  engine::Ref<engine::Rigidbody> ownRigidbody;
  engine::Ref<UI::Panels::ILevelHud> level;
  engine::Ref<PlayerHook> hook;
  engine::Ref<PlayerTargetTracker> tracker;
  engine::Ref<EnergyCounter> energyMeter;
  engine::Template bananaDropPrefab;  // must carry a rigid body
  engine::Ref<engine::GameObject> flag;
  engine::Ref<engine::Transform> varkoRotator;
  engine::Ref<engine::SkinnedMeshRenderer> tailCore;
  engine::Ref<engine::Animator> ownAnim;
  engine::Ref<engine::SkinnedMeshRenderer> ownMesh;
  engine::Ref<PlayerPose> pose;  // draws the body's turn and the tail
  float velocityBoost = 0.0f;      // added along the motion every physics step of a swing
  // The fastest the climber ever goes, below what a physics step can carry: the boost and the
  // rigid rope would speed a held swing up for as long as the finger is held.
  float speedLimit = 0.0f;
  // The top of the street, set by the level scene: a dead climber that falls onto it lies there
  // still. Without one (a climber alone in a test world) it falls on.
  float groundHeight = -std::numeric_limits<float>::infinity();
  float climbingSpeed = 0.0f;      // rise per physics step of the climb
  float energyConsumption = 0.0f;  // energy spent per physics step of the climb

  // A hit: the knockback replaces the velocity (outside the climb), the grip is lost, and unless
  // invulnerable it drops bananas and costs energy, or kills at none. The approach to the
  // finisher, which the player does not steer, takes no hits.
  void Hurt(engine::Vector3 knockback);
  // Ends the run as lost. Only the first ending of a level counts. After it nothing moves the
  // climber but gravity, until it lies on the ground.
  void Death();
  void BananaPicked();
  void CoinPicked();
  void KeyPicked();
  // Size, body shapes and meter from the energy.
  void UpdateScale();
  // The finisher's auto-jump zone takes over: the climber is carried towards `target`. Nothing
  // after a death.
  void SetJumpTarget(engine::Vector3 target);
  void SetOnFinish(TAK::Action onFinish) { _onFinish = std::move(onFinish); }
  // The height of the finisher's top, which the climb's view keeps clear of the HUD.
  void SetFinisherTop(float height);
  void SetScoreMultiplier(int multiplier);
  void SetAttachPoint(engine::Transform* attachPoint);
  // The climb of the finisher's wall; nothing when climbing already, or after a death.
  void StartClimbing();
  // The climb ends on the wall, out of energy.
  void FinisherHang();
  // The climb ends on the roof.
  void Victory();
  void SetCamera(PlayerCamera* cam);

  engine::Transform* GetHookTarget() const;
  engine::Transform* GetNewTarget();
  bool GetDamagingTarget() const;
  void OnHookFire(TAK::Action onFire);
  void OnHookRelease(TAK::Action onRelease);
  void OnHookPrelease(TAK::Action onPrelease);
  void OnHookAttach(TAK::Action onAttach);

  float Energy() const { return _energy; }
  int PurseCoins() const { return _purseCoins; }
  float Invulnerability() const { return _invul; }
  bool IsClimbing() const { return _climbing; }
  float ClimbDirection() const { return _climbDirection; }
  bool ControlAllowed() const { return _controlAllowed; }
  // Dead and come to rest on the ground.
  bool Grounded() const { return _grounded; }
  // Carried onto the finisher, before the climb.
  bool InApproach() const { return _jumpTarget != engine::Vector3::zero() && !_climbing && !_dead; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  friend class FirstRunTutorial;  // a finger held when a tip is due answers it as a press
  void RunInput(bool pressed, bool released);
  void AllowControl();
  void ClimbInput(bool pressed, bool released);
  void HookTick();
  void ClimbTick();
  void AttachTick();
  void DropBananas();
  // A dead climber whose body has reached the ground stops there, resting on it.
  void LandWhenDead();
  // The first of the level's endings (a loss, a hang or a victory) claims the level.
  bool ClaimEnding();
  // The camera rig's confetti for the end of the climb.
  void Celebrate();

  void DisableTargetPaint();
  void EnableTargetPaint();
  void JumpAngleBoost();

  engine::Routine DelayedWin(float delay);

  engine::Vector3 _jumpTarget;  // zero: none
  engine::Ref<engine::Transform> _attachPoint;
  bool _playerStarted = false;
  bool _controlAllowed = false;  // the level panel opens the level
  engine::Ref<PlayerCamera> _cam;
  TAK::Action _onFinish;
  float _lastJumpDirection = 0.0f;
  float _energy = 0.0f;
  float _invul = 0.0f;
  int _purseCoins = 0;
  bool _climbing = false;
  float _climbDirection = 0.0f;

  bool _ended = false;
  bool _dead = false;
  bool _grounded = false;
  FirstRunTutorial _tutorial{*this};
};

}  // namespace Varko::Player
