/*
 * Derives data from a mesh's vertex arrays: blend-shape offsets, bounds, smooth normals and
 * morphed copies. AddBlendShape stores differences from the positions and normals held at that
 * moment, so those must be in place first. GetBounds and Morph later add the offsets back, one for
 * the extremes and the other for given weights.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

// Of several shapes with the same name the first is found.
int Mesh::BlendShapeIndex(const std::string& name) const {
  for (size_t i = 0; i < blendShapes.size(); ++i) {
    if (blendShapes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Mesh::AddBlendShape(std::string name, const std::vector<Vector3>& targetPositions,
                         const std::vector<Vector3>& targetNormals) {
  if (targetPositions.size() != positions.size()) return false;
  // Without target normals the shape moves positions only, and Morph leaves the normals' direction
  // to the other shapes.
  if (!targetNormals.empty() && targetNormals.size() != normals.size()) return false;
  BlendShape shape;
  shape.name = std::move(name);
  shape.deltaPositions.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) shape.deltaPositions[i] = targetPositions[i] - positions[i];
  if (!targetNormals.empty()) {
    shape.deltaNormals.resize(normals.size());
    for (size_t i = 0; i < normals.size(); ++i) shape.deltaNormals[i] = targetNormals[i] - normals[i];
  }
  blendShapes.push_back(std::move(shape));
  return true;
}

// Sums the negative and the positive offsets apart: a vertex at x = 1 with offsets of 2 and -3
// spans -2 to 3. Weights outside 0 to 100 can leave the box.
Bounds Mesh::GetBounds() const {
  if (positions.empty()) return {};
  Vector3 lo = positions[0], hi = positions[0];
  for (size_t i = 0; i < positions.size(); ++i) {
    // Each shape may add anything from none to all of its offset: the furthest a vertex can go.
    Vector3 low = positions[i], high = positions[i];
    for (const BlendShape& shape : blendShapes) {
      if (i >= shape.deltaPositions.size()) continue;
      const Vector3 d = shape.deltaPositions[i];
      low += Vector3{std::min(d.x, 0.0f), std::min(d.y, 0.0f), std::min(d.z, 0.0f)};
      high += Vector3{std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f)};
    }
    lo = {std::min(lo.x, low.x), std::min(lo.y, low.y), std::min(lo.z, low.z)};
    hi = {std::max(hi.x, high.x), std::max(hi.y, high.y), std::max(hi.z, high.z)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3{});
  // One or two indices left over at the end make no triangle and are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left unnormalised: its length is twice the triangle's area, which is what weights the sum.
    const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n, normals[b] += n, normals[c] += n;
  }
  // Triangles wind clockwise seen from the front; in left-handed space that makes the cross
  // product point outwards.
  for (Vector3& n : normals) n = n.Normalized();
}

void Mesh::Morph(const std::vector<float>& weights, std::vector<Vector3>& outPositions,
                 std::vector<Vector3>& outNormals) const {
  outPositions = positions;
  outNormals = normals;
  // Weights beyond the last shape are ignored, and shapes without a weight count as 0.
  const size_t shapes = std::min(weights.size(), blendShapes.size());
  for (size_t s = 0; s < shapes; ++s) {
    const float w = weights[s] / 100.0f;
    if (w == 0.0f) continue;
    const BlendShape& shape = blendShapes[s];
    // Needs an offset for each position, as AddBlendShape ensures.
    for (size_t i = 0; i < outPositions.size(); ++i) outPositions[i] += shape.deltaPositions[i] * w;
    if (shape.deltaNormals.size() == outNormals.size()) {
      for (size_t i = 0; i < outNormals.size(); ++i) outNormals[i] += shape.deltaNormals[i] * w;
    }
  }
  // Adding weighted offsets changes the normals' length, so it is restored once after the last
  // shape.
  for (Vector3& n : outNormals) n = n.Normalized();
}

}  // namespace engine
