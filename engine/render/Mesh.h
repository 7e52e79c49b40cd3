#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;
};

// A morph target: offsets of every vertex at full weight.
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltaPositions;
  std::vector<Vector3> deltaNormals;
};

// Triangles with per-vertex normals and texture coordinates, and optional morph targets. Meshes
// are shared between renderers through shared_ptr<const Mesh>: one mesh, many instances, one draw.
class Mesh {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  std::vector<BlendShape> blendShapes;
  // The triangles enclose a volume, each facing out, so no back face can ever be seen: they are
  // not drawn (when opaque). Open shapes (a tube, a flat panel) leave it false.
  bool closed = false;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
  // The index of the named shape, or -1.
  int BlendShapeIndex(const std::string& name) const;
  // Adds a shape from target positions (and optionally normals) of every vertex; false, and no
  // shape, when the counts do not match the mesh.
  bool AddBlendShape(std::string name, const std::vector<Vector3>& targetPositions,
                     const std::vector<Vector3>& targetNormals = {});
  // A box around the mesh under every blend-shape weighting (0 to 100 each), so a morphed mesh
  // never pokes out of its bounds.
  Bounds GetBounds() const;
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // Positions and normals with the shapes applied; weights per shape index, 0 to 100.
  void Morph(const std::vector<float>& weights, std::vector<Vector3>& outPositions,
             std::vector<Vector3>& outNormals) const;
};

}  // namespace engine
