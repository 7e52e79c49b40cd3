#include "engine/render/SkyPass.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/ViewState.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 300 es
uniform mat4 uInverse;
uniform vec3 uCamera;
out vec2 vNdc;
out vec3 vRay;
void main() {
  // One triangle over the whole screen, on the far plane: it shows only where nothing was drawn.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  // Points of the far plane are an affine function of the screen position, so the view ray can
  // be interpolated from the corners and only normalised per pixel.
  vec4 far = uInverse * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCamera;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
in vec3 vRay;
uniform float uHasCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
  float t;
  if (uHasCamera > 0.5) {
    t = vRay.y * inversesqrt(dot(vRay, vRay));
  } else {
    t = vNdc.y * 0.5 + 0.2;
  }
  // Up to the top above the horizon, down to the bottom below it; one power either way.
  vec3 c = mix(uHorizon, t >= 0.0 ? uTop : uBottom, pow(min(abs(t), 1.0), 0.6));
  outColor = vec4(c, 1.0);
}
)";

}  // namespace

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
  // Only where the depth is still the cleared far value; nothing written.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  if (!gl::DrawsSkipped()) glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
