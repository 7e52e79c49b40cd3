/*
 * Turns UI graphics and particle billboards into one stream of vertices and indices, cut into
 * batches by texture, and draws it with a single shader. Canvases go through Append, which moves
 * vertices to world space and extends or opens a batch; billboards wait in their own list until
 * DrawBillboards swaps them in. Both end in Flush, which uploads, draws and empties the shared
 * stream, so only one group can be under construction at a time. Init must succeed before anything
 * is drawn, and the GL context must be current throughout, destruction included.
 */
#include "engine/render/UiPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Interpolation.h"
#include "engine/render/ViewState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The atlas gives coverage for glyphs, and the distance to a rounded box gives the mask. Dividing
// the distance by fwidth measures it in pixels, so the edge fades over about one pixel at any
// scale: the mask is 0.5 on the outline, 1 half a pixel inside and 0 half a pixel outside.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
  float coverage = texture(uAtlas, vUv).r;
  // Signed distance to a rounded box; negative inside.
  vec2 q = abs(vLocal) - vShape.xy + vShape.z;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  float mask = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
  float a = vColor.a * coverage * mask;
  if (a <= 0.0) discard;
  outColor = vec4(vColor.rgb, a);
}
)";

// Clamps first, since converting an out-of-range float to uint8_t is undefined; adding 0.5 rounds
// to nearest, so 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

UiPass::~UiPass() {
  for (auto& [font, tex] : textures_) glDeleteTextures(1, &tex);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool UiPass::Init(std::string& error) {
  program_ = gl::BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  uMatrix_ = glGetUniformLocation(program_, "uMatrix");
  uAtlas_ = glGetUniformLocation(program_, "uAtlas");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the attribute layout and the index buffer binding, so Flush needs to
  // bind only the array and the vertex buffer. The attribute numbers must match the locations in
  // the vertex shader, and the offsets the Vertex struct.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, shape)));
  glBindVertexArray(0);

  // A single full texel lets untextured shapes share the glyph shader: its red channel reads 1 at
  // any uv, leaving colour and mask to decide.
  const uint8_t white = 255;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Uploads a font's atlas at its first use and keeps the texture, keyed by the font's address,
// until the pass is destroyed; no font means the white texel. It may change the bound texture,
// which Flush sets again for each batch.
GLuint UiPass::TextureFor(const Font* font) {
  if (!font) return white_;
  auto it = textures_.find(font);
  if (it != textures_.end()) return it->second;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are tightly packed single bytes; the default alignment of 4 would misread any width that
  // is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font->AtlasPixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_.emplace(font, tex);
  return tex;
}

void UiPass::Begin() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void UiPass::Append(Graphic& g) {
  const VertexHelper& mesh = g.Mesh();
  if (mesh.Indices().empty()) return;
  const GLuint texture = TextureFor(g.AtlasFont());
  // Only the latest batch is extended, never an earlier one with the same texture, because
  // blending depends on draw order: textures A, A, B, A make three batches.
  if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, indices_.size(), 0});
  const Transform& t = g.transform();
  const WorldPose pose = Interpolation::DrawnPose(t);
  const Matrix4 m = Matrix4::TRS(pose.position, pose.rotation, pose.scale);
  const Color tint = g.Color() * g.Tint();
  const Graphic::Shape shape = g.ClipShape();
  const Vector2 centre = shape.box.Center();
  // A mesh's indices count from its own first vertex, so they are shifted by what is already in
  // the stream: index 2 becomes 102 after 100 vertices.
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (const UIVertex& v : mesh.Verts()) {
    const Vector3 p = m.MultiplyPoint3x4(v.position);
    const Color c = v.color * tint;
    // The position is in world space, but the local coordinates stay in the graphic's own units,
    // measured from the clip box's centre, to match the half sizes and radius beside them.
    vertices_.push_back({{p.x, p.y, p.z},
                         {v.uv0.x, v.uv0.y},
                         {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                         {v.position.x - centre.x, v.position.y - centre.y},
                         {shape.box.width * 0.5f, shape.box.height * 0.5f, shape.radius, 0.0f}});
  }
  for (uint32_t i : mesh.Indices()) indices_.push_back(base + i);
  batches_.back().count += mesh.Indices().size();
}

// Draws the batches in order and returns their number, which counts them even when
// gl::DrawsSkipped() holds the draws back. The stream is empty afterwards.
int UiPass::Flush(const Matrix4& matrix) {
  if (indices_.empty()) return 0;
  glBindVertexArray(vao_);
  // Fresh storage for every batch: rewriting a buffer that an earlier draw of the frame still
  // reads would make the driver finish that draw first.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  glUseProgram(program_);
  glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, matrix.m);
  glUniform1i(uAtlas_, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while alpha itself adds up as coverage: 0.5 over 0.5 gives
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    if (!gl::DrawsSkipped()) glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(b.first * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  const int calls = static_cast<int>(batches_.size());
  Begin();
  return calls;
}

int UiPass::DrawCanvases(const std::vector<Canvas*>& canvases, RenderMode mode, const Matrix4& matrix,
                         bool depthTest) {
  // Later canvases and graphics land over earlier ones, since nothing here writes depth. The depth
  // test stays as set after the call, but the depth mask is switched back on, as later depth
  // writes and clears need it.
  Begin();
  for (Canvas* c : canvases) {
    if (c->GetRenderMode() != mode) continue;
    c->Graphics(graphics_);
    for (Graphic* g : graphics_) Append(*g);
  }
  if (depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  const int calls = Flush(matrix);
  glDepthMask(GL_TRUE);
  return calls;
}

int UiPass::DrawOverlay(const ViewState& view, const std::vector<Canvas*>& canvases) {
  // One unit is one pixel with the origin at the bottom left, which matches the rect an overlay
  // canvas gives itself.
  const Matrix4 pixels = Matrix4::Ortho(0, static_cast<float>(view.width), 0, static_cast<float>(view.height), -10000, 10000);
  return DrawCanvases(canvases, RenderMode::ScreenSpaceOverlay, pixels, false);
}

int UiPass::DrawWorld(const ViewState& view, const std::vector<Canvas*>& canvases) {
  if (!view.hasCamera) return 0;
  return DrawCanvases(canvases, RenderMode::WorldSpace, view.viewProjection, true);
}

void UiPass::AddBillboard(const ViewState& view, Vector3 c, float size, Color color) {
  // The camera's right and up, from the rows of the view matrix.
  const Vector3 right{view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2)};
  const Vector3 up{view.view.At(1, 0), view.view.At(1, 1), view.view.At(1, 2)};
  // Half sizes and radius all equal h, which turns the rounded box into a circle. With size 2, h
  // is 1: the middle of a side has distance 0, while a corner has sqrt(2) - 1 = 0.41 and is cut
  // away.
  const float h = size * 0.5f;
  const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (const auto& k : corners) {
    const Vector3 p = c + right * (k[0] * h) + up * (k[1] * h);
    billboards_.push_back({{p.x, p.y, p.z}, {0, 0}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {k[0] * h, k[1] * h}, {h, h, h, 0}});
  }
}

int UiPass::DrawBillboards(const ViewState& view) {
  // Without a camera the queue is still emptied, so spots do not pile up into a later frame.
  if (billboards_.empty() || !view.hasCamera) {
    billboards_.clear();
    return 0;
  }
  Begin();
  // Begin has just emptied the stream, so the swap moves the spots in without copying and leaves
  // an empty list to queue into.
  vertices_.swap(billboards_);
  // Four corners in a row make two triangles: the second quad uses 4, 5, 6 and 6, 7, 4.
  for (uint32_t q = 0; q < vertices_.size() / 4; ++q) {
    const uint32_t b = q * 4;
    indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
  }
  batches_.push_back({white_, 0, indices_.size()});
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  const int calls = Flush(view.viewProjection);
  glDepthMask(GL_TRUE);
  billboards_.clear();
  return calls;
}

}  // namespace engine
