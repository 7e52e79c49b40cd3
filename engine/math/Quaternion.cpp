/*
 * Builds, blends and takes apart rotations, with degrees at the interface and radians inside. In a
 * product the right-hand rotation acts first. A quaternion and its negation are the same rotation,
 * so blending and Angle both allow for the sign. The formulas assume unit length.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // Applies z, then x, then y. EulerAngles is derived from this order and must change with it.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  // A quaternion stores the sine and cosine of half the angle: 90 degrees about y gives y and w of
  // about 0.707.
  const float half = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity();
  // The operand order matters: +y cross +z gives +x, so the default up with a +z forward yields
  // the identity. Swapping them would turn right into left.
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right vector.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
  }
  r = r.Normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch divides by s, four times one component, and picks a component that is not near
  // zero. Here s is 4w, and a positive trace means w is above 0.5; a half turn has w = 0 and needs
  // another branch.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sinTheta approaches zero and the divisions below break down, so a
  // straight blend replaces them.
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Follows the same arc as Slerp without trigonometry, but its turning speed is not constant in t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The cap keeps rounding from pushing acos outside its domain.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Differences below about 0.16 degrees count as 0, which makes RotateTowards finish exactly on
  // its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
}

// Equals q * v * Inverse(q) for a unit quaternion, using two cross products instead of two full
// products.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz, so the matrix is Ry * Rx * Rz.
  const Quaternion q = Normalized();
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // With x near 90 or -90 degrees, y and z turn about the same axis and only their combination is
  // known. z is set to 0 and y takes the whole turn.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(Mathf::PI / 2.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float rad) {
    float d = std::fmod(rad * Mathf::Rad2Deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Rounding can leave a tiny negative angle just under 360, which is reported as 0.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
