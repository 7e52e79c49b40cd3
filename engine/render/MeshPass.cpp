#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ViewState.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iPatternColor;
layout(location = 9) in vec4 iParams;  // pattern, scale x, scale y, emission
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vCells;
out float vSide;
flat out vec4 vColor;
flat out vec4 vPatternColor;
flat out vec4 vParams;
flat out float vSeed;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec3 s2 = max(vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz)), vec3(1e-12));
  vec4 world = m * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The inverse transpose of rotation x scale, without a matrix inverse.
  vNormal = mat3(m) * (aNormal / s2);
  vUv = aUv;
  vec3 s = sqrt(s2);
  // Whole windows per face: across is the face's width, up its height.
  vec3 an = abs(aNormal);
  float across = an.x > an.z ? s.z : s.x;
  vCells = max(floor(vec2(across, s.y) * iParams.yz + 0.5), vec2(1.0));
  vSide = 1.0 - an.y;
  vColor = iColor;
  vPatternColor = iPatternColor;
  vParams = iParams;
  vSeed = iM3.x * 1.37 + iM3.y * 0.11 + iM3.z * 2.71;
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vCells;
in float vSide;
flat in vec4 vColor;
flat in vec4 vPatternColor;
flat in vec4 vParams;
flat in float vSeed;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec4 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 outColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7)) + vSeed) * 43758.5453); }
void main() {
  vec4 base = vColor;
  int pattern = int(vParams.x + 0.5);
  if (pattern == 1 && vSide > 0.5) {
    vec2 cell = vUv * vCells;
    vec2 f = fract(cell);
    float inside = step(0.2, f.x) * step(f.x, 0.8) * step(0.22, f.y) * step(f.y, 0.8);
    float lit = Hash(floor(cell));
    vec3 window = vPatternColor.rgb * (lit > 0.7 ? 1.25 : 0.8 + 0.2 * lit);
    base.rgb = mix(base.rgb, window, inside);
  } else if (pattern == 2) {
    base.rgb = mix(base.rgb, vPatternColor.rgb, step(0.5, fract(vUv.y * vParams.z)));
  }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 color = mix(base.rgb * (uAmbient + uLightColor * diffuse), base.rgb, vParams.w);
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  outColor = vec4(color, base.a);
}
)";

constexpr int kInstanceFloats = 28;
constexpr GLsizei kVertexStride = 8 * sizeof(float);

}  // namespace

struct MeshPass::Instance {
  float data[kInstanceFloats];
};

MeshPass::~MeshPass() {
  for (auto& [key, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (program_) glDeleteProgram(program_);
}

bool MeshPass::Init(std::string& error) {
  program_ = gl::BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uLightDir_ = glGetUniformLocation(program_, "uLightDir");
  uLightColor_ = glGetUniformLocation(program_, "uLightColor");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");
  uCamera_ = glGetUniformLocation(program_, "uCamera");
  uFog_ = glGetUniformLocation(program_, "uFog");
  uFogColor_ = glGetUniformLocation(program_, "uFogColor");
  glGenBuffers(1, &instanceVbo_);
  return true;
}

MeshPass::GpuMesh* MeshPass::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    if (it->second.owner.lock() == mesh) return &it->second;
    // Another mesh now lives at that address; the old one's buffers are replaced.
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
  const size_t n = mesh->positions.size();
  if (n == 0 || mesh->indices.empty() || mesh->normals.size() != n) return nullptr;
  scratch_.resize(n * 8);
  for (size_t i = 0; i < n; ++i) {
    float* v = &scratch_[i * 8];
    const Vector3 p = mesh->positions[i], nn = mesh->normals[i];
    const Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
  }
  GpuMesh gpu;
  gpu.owner = mesh;
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<void*>(6 * sizeof(float)));
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return &meshes_.emplace(mesh.get(), gpu).first->second;
}

void MeshPass::DrawInstances(GpuMesh& gpu, size_t first, size_t count) {
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  const size_t base = first * sizeof(float) * kInstanceFloats;
  // Instance data sits in one buffer; each batch points the instance attributes at its part.
  for (GLuint a = 0; a < 7; ++a) {
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
  }
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void MeshPass::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

int MeshPass::Draw(const ViewState& view, RenderWorld& world) {
  Sweep();
  if (!view.hasCamera) return 0;

  // Gather visible renderers: opaque grouped by mesh, blended sorted far to near.
  struct Item {
    const Mesh* mesh;
    MeshRenderer* renderer;
    float depth;
  };
  std::vector<Item> opaque, blended;
  std::vector<Instance> instances;
  for (MeshRenderer* r : world.Renderers()) {
    const auto& mesh = r->GetMesh();
    if (!mesh || !r->IsActiveAndEnabled()) continue;
    const Bounds b = r->WorldBounds();
    if (!view.SphereVisible(b.center, b.extents.Magnitude())) continue;
    const float depth = (b.center - view.cameraPosition).SqrMagnitude();
    (r->GetMaterial().color.a < 0.999f ? blended : opaque).push_back({mesh.get(), r, depth});
  }
  // By mesh for the batches, near to far within one so hidden fragments are rejected early.
  std::sort(opaque.begin(), opaque.end(),
            [](const Item& a, const Item& b) { return a.mesh != b.mesh ? a.mesh < b.mesh : a.depth < b.depth; });
  std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  auto fill = [](MeshRenderer& r, Instance& inst) {
    const Transform& t = r.transform();
    const Matrix4 m = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    std::copy(std::begin(m.m), std::end(m.m), inst.data);
    const Material& mat = r.GetMaterial();
    const float params[12] = {mat.color.r, mat.color.g, mat.color.b, mat.color.a,
                              mat.patternColor.r, mat.patternColor.g, mat.patternColor.b, mat.patternColor.a,
                              static_cast<float>(mat.pattern), mat.patternScale.x, mat.patternScale.y, mat.emission};
    std::copy(std::begin(params), std::end(params), inst.data + 16);
  };
  instances.resize(opaque.size() + blended.size());
  for (size_t i = 0; i < opaque.size(); ++i) fill(*opaque[i].renderer, instances[i]);
  for (size_t i = 0; i < blended.size(); ++i) fill(*blended[i].renderer, instances[opaque.size() + i]);
  if (instances.empty()) return 0;

  constexpr size_t instanceBytes = kInstanceFloats * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (instances.size() > instanceCapacity_) {
    instanceCapacity_ = std::max(instances.size(), instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * instanceBytes), nullptr, GL_STREAM_DRAW);
  }
  scratch_.resize(instances.size() * kInstanceFloats);
  for (size_t i = 0; i < instances.size(); ++i) std::copy_n(instances[i].data, kInstanceFloats, &scratch_[i * kInstanceFloats]);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data());

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
  const Light* sun = world.Sun();
  const Vector3 dir = sun ? sun->Direction().Normalized() : Vector3{0.3f, -1.0f, 0.4f}.Normalized();
  const Color lc = sun ? sun->Color() * sun->Intensity() : Color::black();
  glUniform3f(uLightDir_, dir.x, dir.y, dir.z);
  glUniform3f(uLightColor_, lc.r, lc.g, lc.b);
  const auto& s = world.GetSettings();
  glUniform3f(uAmbient_, s.ambient.r, s.ambient.g, s.ambient.b);
  glUniform3f(uCamera_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  glUniform4f(uFog_, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f, 0.0f);
  glUniform3f(uFogColor_, s.fogColor.r, s.fogColor.g, s.fogColor.b);

  int calls = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (size_t i = 0; i < opaque.size();) {
    size_t j = i;
    while (j < opaque.size() && opaque[j].mesh == opaque[i].mesh) ++j;
    if (GpuMesh* gpu = Upload(opaque[i].renderer->GetMesh())) {
      DrawInstances(*gpu, i, j - i);
      ++calls;
    }
    i = j;
  }
  if (!blended.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < blended.size(); ++i) {
      if (GpuMesh* gpu = Upload(blended[i].renderer->GetMesh())) {
        DrawInstances(*gpu, opaque.size() + i, 1);
        ++calls;
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
