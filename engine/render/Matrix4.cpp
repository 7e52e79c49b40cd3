/*
 * Builds and combines the 4x4 transforms that take points from model space to clip space. Points
 * are column vectors, so in a product the right-hand matrix acts first, and a translation sits in
 * the last column, m[12] to m[14]. The builders start from the identity a default Matrix4 holds
 * and write only the entries that differ. The results are new values, so an operand may be
 * assigned from its own product.
 */
#include "engine/render/Matrix4.h"

#include <cmath>

namespace engine {

Matrix4 Matrix4::FromArray(const float (&a)[16]) {
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = a[i];
  return r;
}

// Each of the first three columns is a rotated axis times its scale, which is how scale comes to
// act first. The quaternion must have unit length, or the columns pick up extra scale and skew.
// The bottom row stays 0, 0, 0, 1.
Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r;
  r.At(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
  r.At(1, 0) = (2 * (x * y + w * z)) * s.x;
  r.At(2, 0) = (2 * (x * z - w * y)) * s.x;
  r.At(0, 1) = (2 * (x * y - w * z)) * s.y;
  r.At(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
  r.At(2, 1) = (2 * (y * z + w * x)) * s.y;
  r.At(0, 2) = (2 * (x * z + w * y)) * s.z;
  r.At(1, 2) = (2 * (y * z - w * x)) * s.z;
  r.At(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
  r.At(0, 3) = p.x;
  r.At(1, 3) = p.y;
  r.At(2, 3) = p.z;
  return r;
}

// Maps each range to -1 to 1: with l = 0 and r = 800, x = 200 becomes 200 * 0.0025 - 1 = -0.5.
// Depth is negated, so z = -n lands on -1 and z = -f on 1. The two ends of each range must differ,
// since their difference is the divisor.
Matrix4 Matrix4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4 o;
  o.At(0, 0) = 2.0f / (r - l);
  o.At(1, 1) = 2.0f / (t - b);
  o.At(2, 2) = -2.0f / (f - n);
  o.At(0, 3) = -(r + l) / (r - l);
  o.At(1, 3) = -(t + b) / (t - b);
  o.At(2, 3) = -(f + n) / (f - n);
  return o;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
      r.At(row, c) = sum;
    }
  }
  return r;
}

// A point with w of 0 comes back undivided. A negative w is divided like any other, so under a
// perspective matrix a point behind the camera still gives a plausible position; callers who care
// must test for that themselves.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  const float inv = w != 0.0f ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

// Leaves out the bottom row and the divide, so it agrees with MultiplyPoint only where that row is
// 0, 0, 0, 1, as in a TRS matrix or a product of them.
Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Inverts by cofactors: `inv` is filled with the adjugate, then divided by the determinant. The
// formulas hold for row-major and column-major storage alike, because the inverse of a transpose
// is the transpose of the inverse.
Matrix4 Matrix4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first stored column, reusing the cofactors already worked out for it.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, not relative to the matrix's size: a uniform scale of 1e-7 has a
  // determinant of 1e-21 and gives the identity, though it could be inverted in principle.
  if (std::fabs(det) < 1e-20f) return Identity();
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
