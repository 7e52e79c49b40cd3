#include "engine/render/SkyPass.h"

#include "engine/render/Matrix4.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ViewState.h"

namespace engine {
namespace {

// The sky is a grid of bands over the screen, its colour worked out at the grid's corners and
// blended between them: the gradient changes slowly except just above and below the horizon,
// where the bands are narrowest, so it looks as if it were worked out for every pixel.
constexpr int kRows = 48, kColumns = 4;

const char* kVertex = R"(#version 300 es
uniform mat4 uInverse;
uniform vec3 uCamera;
uniform float uHasCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec2 uGrid;  // columns, rows
uniform float uHorizonY;  // where the horizon crosses the screen's middle (screen units, -1 to 1)
out vec3 vColor;
void main() {
  // Six corners to a cell, cells row by row, from the bottom left.
  int corner = gl_VertexID % 6, cell = gl_VertexID / 6;
  int columns = int(uGrid.x);
  vec2 at = vec2(float(cell % columns), float(cell / columns));
  at += vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0, corner == 2 || corner >= 4 ? 1.0 : 0.0);
  at /= uGrid;
  // Half the rows below the horizon, half above, crowding towards it, where the gradient bends
  // the most.
  float h = clamp(uHorizonY, -1.0, 1.0);
  float below = 1.0 - min(at.y * 2.0, 1.0), above = max(at.y * 2.0 - 1.0, 0.0);
  float y = at.y <= 0.5 ? mix(h, -1.0, below * below) : mix(h, 1.0, above * above);
  vec2 p = vec2(at.x * 2.0 - 1.0, y);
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

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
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
  uGrid_ = glGetUniformLocation(program_, "uGrid");
  uHorizonY_ = glGetUniformLocation(program_, "uHorizonY");
  glGenVertexArrays(1, &vao_);
  return true;
}

void SkyPass::Draw(const ViewState& view, RenderWorld& world) {
  const auto& s = world.GetSettings();
  glUseProgram(program_);
  const Matrix4 inverse = view.viewProjection.Inverse();
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, inverse.m);
  glUniform3f(uCamera_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  glUniform1f(uHasCamera_, view.hasCamera ? 1.0f : 0.0f);
  glUniform3f(uTop_, s.skyTop.r, s.skyTop.g, s.skyTop.b);
  glUniform3f(uHorizon_, s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
  glUniform3f(uBottom_, s.skyBottom.r, s.skyBottom.g, s.skyBottom.b);
  glUniform2f(uGrid_, static_cast<float>(kColumns), static_cast<float>(kRows));
  glUniform1f(uHorizonY_, SkyHorizonY(view));
  // Only where the depth is still the cleared far value; nothing written.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  if (!gl::DrawsSkipped()) glDrawArrays(GL_TRIANGLES, 0, 6 * kRows * kColumns);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
