#include "engine/render/SkyPass.h"

#include <algorithm>

#include "engine/render/Matrix4.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ViewState.h"

namespace engine {
namespace {

// The sky is a grid of bands over the screen, its colour worked out at the grid's corners and
// blended between them: the gradient changes slowly except just above and below the horizon,
// where the bands are narrowest, so it looks as if it were worked out for every pixel. Only the
// screen's tiles that the opaque meshes leave uncovered get the grid, cut along its lines.
constexpr int kRows = 48, kColumns = 4;

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // on the screen, -1 to 1
uniform mat4 uInverse;
uniform vec3 uCamera;
uniform float uHasCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
  vec2 p = aPosition;
  float t;
  if (uHasCamera > 0.5) {
    vec4 far = uInverse * vec4(p, 1.0, 1.0);
    vec3 ray = far.xyz / far.w - uCamera;
    t = ray.y * inversesqrt(dot(ray, ray));
  } else {
    t = p.y * 0.5 + 0.2;
  }
  // Up to the top above the horizon, down to the bottom below it.
  vColor = mix(uHorizon, t >= 0.0 ? uTop : uBottom, pow(min(abs(t), 1.0), 0.6));
  // On the far plane: it shows only where nothing was drawn.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

}  // namespace

float SkyHorizonY(const ViewState& view) {
  if (!view.hasCamera) return -0.4f;  // where the gradient without a camera turns
  // The view ray through the middle of the screen, turned level, and a point far along it.
  const Matrix4 inverse = view.viewProjection.Inverse();
  const Vector3 far = inverse.MultiplyPoint({0.0f, 0.0f, 1.0f});
  Vector3 level = far - view.cameraPosition;
  const float reach = level.Magnitude();
  level.y = 0.0f;
  if (level.SqrMagnitude() < 1e-12f * reach * reach) return 0.0f;  // looking straight up or down
  const Vector3 p = view.cameraPosition + level.Normalized() * (reach * 0.5f);
  const Matrix4& m = view.viewProjection;
  const float y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
  const float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
  return w > 1e-6f ? y / w : 0.0f;
}

void SkyPass::BuildGrid(const ViewState& view, const CoveredTiles& covered) {
  // The grid's lines over the whole screen: columns evenly, rows half below the horizon and half
  // above, crowding towards it, where the gradient bends the most.
  float columns[kColumns + 1], rows[kRows + 1];
  for (int c = 0; c <= kColumns; ++c) columns[c] = static_cast<float>(c) / kColumns * 2.0f - 1.0f;
  const float h = std::clamp(SkyHorizonY(view), -1.0f, 1.0f);
  for (int r = 0; r <= kRows; ++r) {
    const float at = static_cast<float>(r) / kRows;
    const float below = 1.0f - std::min(at * 2.0f, 1.0f), above = std::max(at * 2.0f - 1.0f, 0.0f);
    rows[r] = at <= 0.5f ? h + (-1.0f - h) * below * below : h + (1.0f - h) * above * above;
  }
  // Each uncovered rectangle cut along the lines that cross it; runs of the same width one above
  // the other made one first, so the tiles' edges add no cuts (each cut is more triangles to set up).
  covered.Uncovered(rects_);
  size_t kept = 0;
  for (const CoveredTiles::Rect& r : rects_) {
    bool merged = false;
    for (size_t k = 0; k < kept && !merged; ++k) {
      CoveredTiles::Rect& above = rects_[k];
      if (above.x0 == r.x0 && above.x1 == r.x1 && above.y0 == r.y1) above.y0 = r.y0, merged = true;
    }
    if (!merged) rects_[kept++] = r;
  }
  rects_.resize(kept);
  vertices_.clear();
  const float sx = 2.0f / static_cast<float>(view.width), sy = 2.0f / static_cast<float>(view.height);
  for (const CoveredTiles::Rect& r : rects_) {
    const float x0 = r.x0 * sx - 1.0f, x1 = r.x1 * sx - 1.0f, y0 = r.y0 * sy - 1.0f, y1 = r.y1 * sy - 1.0f;
    xs_.assign({x0});
    for (float x : columns) {
      if (x > x0 && x < x1) xs_.push_back(x);
    }
    xs_.push_back(x1);
    ys_.assign({y0});
    for (float y : rows) {
      if (y > y0 && y < y1) ys_.push_back(y);
    }
    ys_.push_back(y1);
    for (size_t j = 0; j + 1 < ys_.size(); ++j) {
      for (size_t i = 0; i + 1 < xs_.size(); ++i) {
        const float a[12] = {xs_[i], ys_[j], xs_[i + 1], ys_[j], xs_[i + 1], ys_[j + 1],
                             xs_[i], ys_[j], xs_[i + 1], ys_[j + 1], xs_[i], ys_[j + 1]};
        vertices_.insert(vertices_.end(), std::begin(a), std::end(a));
      }
    }
  }
}

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (program_) glDeleteProgram(program_);
}

bool SkyPass::Init(std::string& error) {
  program_ = gl::BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  uInverse_ = glGetUniformLocation(program_, "uInverse");
  uCamera_ = glGetUniformLocation(program_, "uCamera");
  uHasCamera_ = glGetUniformLocation(program_, "uHasCamera");
  uTop_ = glGetUniformLocation(program_, "uTop");
  uHorizon_ = glGetUniformLocation(program_, "uHorizon");
  uBottom_ = glGetUniformLocation(program_, "uBottom");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void SkyPass::Draw(const ViewState& view, RenderWorld& world, const CoveredTiles& covered) {
  BuildGrid(view, covered);
  if (vertices_.empty()) return;
  const auto& s = world.GetSettings();
  glUseProgram(program_);
  const Matrix4 inverse = view.viewProjection.Inverse();
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, inverse.m);
  glUniform3f(uCamera_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  glUniform1f(uHasCamera_, view.hasCamera ? 1.0f : 0.0f);
  glUniform3f(uTop_, s.skyTop.r, s.skyTop.g, s.skyTop.b);
  glUniform3f(uHorizon_, s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
  glUniform3f(uBottom_, s.skyBottom.r, s.skyBottom.g, s.skyBottom.b);
  // Only where the depth is still the cleared far value; nothing written.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage each frame, so the driver need not wait for the last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  if (!gl::DrawsSkipped()) glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 2));
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
