#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Varko::Player {

class CameraLookAhead;
class PlayerCore;

// The camera rig: follows the climber along the course (and in height once the finisher climb
// has begun), slides the main camera, its child, between a right and a left offset so the view
// looks ahead, and owns the wind effects and the end-of-level confetti.
class PlayerCamera : public engine::Behaviour {
 public:
  // Authored on the rig's template (`player` by the level scene, which makes the climber).
  engine::Ref<PlayerCore> player;
  engine::Ref<engine::Camera> otherSideCam;  // only its local position counts: the left offset
  engine::Ref<engine::ParticleSystem> rightWind;
  engine::Ref<engine::ParticleSystem> leftWind;
  std::vector<engine::Ref<engine::GameObject>> confetti;
  // How many stars a win needs for each confetti object, by index (one not listed shows at every
  // win): the more stars, the more confetti.
  std::vector<int> confettiStars;
  // A death's feedback, set by the rig's template: a burst where the climber hit, and a short
  // shake of the view inside the rig.
  engine::Ref<engine::ParticleSystem> impactBurst;
  engine::Ref<CameraLookAhead> view;
  float impactShakeSeconds = 0.0f;
  float impactShakeAmplitude = 0.0f;

  // The goal follows the climber along the course, and in height while synced; the rig's x, and
  // its height until then, stay as they were at the first frame.
  void SetNewFocus();
  void SetSyncHeight(bool isSynced) { _syncHeight = isSynced; }
  bool SyncingHeight() const { return _syncHeight; }
  // How far above the climber the rig settles while synced (20 unless the rig's template frames
  // the climb otherwise).
  void SetHeightSyncOffset(float offset) { _heightSyncOffset = offset; }
  // While synced the rig rides no lower than `height - ceilingOverRig`, which keeps that height
  // (the finisher's top, with its floors' labels below it) clear of the HUD along the view's top
  // edge; but never more than `climberMostBelowRig` above the climber, who stays in view.
  void SetClimbCeiling(float height) {
    _ceiling = height;
    _hasCeiling = true;
  }
  float ceilingOverRig = 0.0f;       // set by the rig's template, for its camera and the HUD
  float climberMostBelowRig = 0.0f;
  // The main camera glides to its right-side offset when camSide, else to the left one.
  void SetCamSide(bool camSide) { _camOffset = camSide ? _rightCam : _leftCam; }
  // Plays one side's wind unless a wind is playing already (which keeps its side).
  void ActivateWind(bool rightSide);
  void DeactivateWind();
  // Shows every confetti object, also those shown already.
  void StartConfetti();
  // Shows the confetti objects that a win of `stars` earns, also those shown already.
  void StartConfetti(int stars);
  // The climber hit for good at `at`: the burst plays there and the view shakes.
  void Impact(engine::Vector3 at);

  // Registers with the climber and takes the two offsets and the goal from the scene as made.
  void Start() override;
  // Glides the rig to its goal and the main camera to its side's offset, by fixed shares a step.
  void FixedUpdate() override;

 private:
  bool _windBlowing = false;
  bool _syncHeight = false;
  float _heightSyncOffset = 20.0f;  // the rig's height above the climber while synced
  bool _hasCeiling = false;
  float _ceiling = 0.0f;
  engine::Vector3 _leftCam;
  engine::Vector3 _rightCam;
  engine::Vector3 _camOffset;
  engine::Vector3 _acceptedPosition;
};

}  // namespace Varko::Player
