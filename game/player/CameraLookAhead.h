#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Varko::Player {

class PlayerCamera;

// Sits between the camera rig and the main camera and moves the view on top of the rig's own
// glide. It runs the view ahead of the climber's motion along the course: the rig lags behind a
// fast climber, which would carry it to the middle of the view and beyond, with little of the way
// ahead in sight. The motion is read from the climber's position step by step, so a pull that
// places it (the approach to the finisher) counts as much as its speed. It also shakes the view
// for a moment on an impact, fading out.
class CameraLookAhead : public engine::Behaviour {
 public:
  engine::Ref<PlayerCamera> rig;
  float lookAheadTime = 0.0f;  // seconds of the climber's motion the view runs ahead
  float maxDistance = 0.0f;    // the furthest it runs ahead, in units
  float glide = 0.0f;          // share of the remaining way per physics step
  float shakeFrequency = 0.0f;  // swings a second of a shake, across; up and down a little faster
  // While the rig follows the climb, the view slides this far along the course (negative: the
  // climber moves towards the middle, leaving room for the energy meter off the wall).
  float climbShift = 0.0f;

  // Shakes the view by up to `amplitude` units, fading out over `seconds`.
  void Shake(float seconds, float amplitude);
  bool Shaking() const { return _shakeLeft > 0.0f; }

  void FixedUpdate() override;

 private:
  bool _seen = false;
  engine::Vector3 _lastClimber;
  float _ahead = 0.0f;
  float _shakeLength = 0.0f;
  float _shakeLeft = 0.0f;
  float _shakeAmplitude = 0.0f;
};

}  // namespace Varko::Player
