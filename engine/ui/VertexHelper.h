#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One vertex of a UI mesh, in the graphic's local space.
struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv0;  // font atlas coordinates
};

// Collects the triangles of a graphic's mesh while it is filled.
class VertexHelper {
 public:
  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  int CurrentVertCount() const { return static_cast<int>(verts_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
  }
  // Four corners in order around the quad (top-left, top-right, bottom-right, bottom-left).
  void AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = CurrentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
  }
  const std::vector<UIVertex>& Verts() const { return verts_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
