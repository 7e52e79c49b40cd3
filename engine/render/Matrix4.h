#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 matrix in column-major order (m[column * 4 + row]), as OpenGL takes it.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  static Matrix4 FromArray(const float (&a)[16]);
  // Translation, rotation and scale, applied scale first.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Pixels with the origin at the bottom-left to clip space.
  static Matrix4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // The general inverse; the identity for a singular matrix.
  Matrix4 Inverse() const;
};

}  // namespace engine
