#pragma once

// Conversions between the engine's 3-D space and Box2D's plane. Box2D's (x, y) is the engine's
// (z, y); the engine's x is carried outside the simulation. Only engine/physics includes this.

#include <box2d/box2d.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::plane {

inline b2Vec2 ToB2(Vector3 v) { return {v.z, v.y}; }
inline b2Vec2 ToB2(Vector2 zy) { return {zy.x, zy.y}; }
inline Vector2 ZY(Vector3 v) { return {v.z, v.y}; }
inline Vector3 FromB2(b2Vec2 p, float x) { return {x, p.y, p.x}; }

// A positive turn about the engine's x axis takes y towards z; Box2D's positive turn takes its x
// (our z) towards y. So one is the other's negative.
inline float B2AngleFromDegreesAboutX(float degrees) { return -degrees * Mathf::Deg2Rad; }
inline float DegreesAboutXFromB2Angle(float radians) { return -radians * Mathf::Rad2Deg; }

// The part of a rotation that turns about the x axis, in degrees in (-180, 180].
inline float TwistAboutX(Quaternion q) {
  if (q.x == 0.0f && q.w == 0.0f) return 0.0f;
  float deg = 2.0f * std::atan2(q.x, q.w) * Mathf::Rad2Deg;
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

// Angle in the plane (radians, from +z towards +y) of a rotation's local z axis; for a z axis that
// points along x, of its local y axis less a quarter turn.
inline float PlaneAngleOf(Quaternion r) {
  const Vector3 ez = r * Vector3::forward();
  if (ez.z * ez.z + ez.y * ez.y > 1e-6f) return std::atan2(ez.y, ez.z);
  const Vector3 ey = r * Vector3::up();
  return std::atan2(ey.y, ey.z) - Mathf::PI * 0.5f;
}

}  // namespace engine::plane
