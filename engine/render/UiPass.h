#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gl.h"
#include "engine/render/Matrix4.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
enum class RenderMode;
struct ViewState;

// Draws UI meshes (and particle billboards) as batched quads: every graphic's triangles go into
// one vertex stream, split into draws only where the atlas texture changes. Shapes (rounded
// rectangles, pills, round particles) are cut in the shader with smooth edges.
class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;
  bool Init(std::string& error);

  // Overlay canvases over everything, in screen pixels; returns the draw calls made.
  int DrawOverlay(const ViewState& view, const std::vector<Canvas*>& canvases);
  // World-space canvases inside the scene (depth tested, not written).
  int DrawWorld(const ViewState& view, const std::vector<Canvas*>& canvases);

  // A camera-facing round spot for particles, queued for DrawBillboards.
  void AddBillboard(const ViewState& view, Vector3 centre, float size, Color color);
  int DrawBillboards(const ViewState& view);

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
    float local[2];
    float shape[4];  // half width, half height, corner radius
  };
  struct Batch {
    GLuint texture;
    size_t first;
    size_t count;
  };
  void Append(Graphic& g);
  // The canvases of one render mode, drawn with the matrix; depth is tested or not, never written.
  int DrawCanvases(const std::vector<Canvas*>& canvases, RenderMode mode, const Matrix4& matrix, bool depthTest);
  void Begin();
  int Flush(const Matrix4& matrix);
  GLuint TextureFor(const Font* font);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  GLint uMatrix_ = -1, uAtlas_ = -1;
  std::unordered_map<const Font*, GLuint> textures_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  std::vector<Graphic*> graphics_;  // of the canvas being drawn
  std::vector<Vertex> billboards_;
};

}  // namespace engine
