#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StandIn.h"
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
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;  // what the surface's colour is multiplied by: sun, ambient and emission
out vec2 vCell;  // windows: the window grid, offset per building; stripes: bands along y
flat out vec4 vColor;
flat out vec4 vPattern;  // pattern colour, pattern (0 none, 1 windows, 2 stripes)
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec3 s2 = max(vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz)), vec3(1e-12));
  vec4 world = m * vec4(aPosition, 1.0);
  // The inverse transpose of rotation x scale, without a matrix inverse.
  vec3 n = normalize(mat3(m) * (aNormal / s2));
  // Lit per vertex: exact on flat faces, and smooth enough on the round shapes, which are drawn
  // finer the larger they are on the screen.
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vLight = mix(uAmbient + uLightColor * diffuse, vec3(1.0), iParams.w);
  float pattern = floor(iParams.x + 0.5);
  vec3 an = abs(aNormal);
  if (pattern == 1.0) {
    // Whole windows per face: across is the face's width, up its height; none on the roof and
    // floor. A whole number of windows added per building moves its lit ones, not its grid.
    vec3 s = sqrt(s2);
    float across = an.x > an.z ? s.z : s.x;
    vec2 cells = max(floor(vec2(across, s.y) * iParams.yz + 0.5), vec2(1.0));
    float seed = floor(mod(abs(iM3.x * 1.37 + iM3.y * 0.11 + iM3.z * 2.71) * 17.0, 512.0));
    vCell = aUv * cells + vec2(seed, seed * 0.5);
    if (an.y > 0.5) pattern = 0.0;
  } else {
    vCell = vec2(0.0, aUv.y * iParams.z);
  }
  vColor = iColor;
  vPattern = vec4(iPatternColor.rgb, pattern);
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vLight;
in vec2 vCell;
flat in vec4 vColor;
flat in vec4 vPattern;
uniform vec4 uFog;  // start, end, on, 1 / (end - start)
uniform vec3 uFogColor;
uniform vec4 uPixelRay;  // from a pixel to its view ray's slopes: x scale, y scale, x offset, y offset
out vec4 outColor;
// A cheap hash of a window's grid cell (arithmetic only, no sine).
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
void main() {
  vec3 base = vColor.rgb;
  if (vPattern.w == 1.0) {
    vec2 f = fract(vCell);
    float inside = step(0.2, f.x) * step(f.x, 0.8) * step(0.22, f.y) * step(f.y, 0.8);
    float lit = Hash(floor(vCell));
    vec3 window = vPattern.rgb * (lit > 0.7 ? 1.25 : 0.8 + 0.2 * lit);
    base = mix(base, window, inside);
  } else if (vPattern.w == 2.0) {
    base = mix(base, vPattern.rgb, step(0.5, fract(vCell.y)));
  }
  vec3 color = base * vLight;
  // Fogged by the distance from the camera, from the pixel's depth and its ray's slopes (no
  // interpolated position needed).
  vec2 slope = gl_FragCoord.xy * uPixelRay.xy + uPixelRay.zw;
  float distance = sqrt(1.0 + dot(slope, slope)) / gl_FragCoord.w;
  float fog = uFog.z * clamp((distance - uFog.x) * uFog.w, 0.0, 1.0);
  outColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

constexpr int kInstanceFloats = 28;
constexpr GLsizei kVertexStride = 8 * sizeof(float);

// Whether the mesh has what a draw needs: triangles and a normal for every position.
bool Drawable(const Mesh& mesh) {
  return !mesh.positions.empty() && !mesh.indices.empty() && mesh.normals.size() == mesh.positions.size();
}

void Interleave(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                const std::vector<Vector2>& uvs, std::vector<float>& out) {
  out.resize(positions.size() * 8);
  for (size_t i = 0; i < positions.size(); ++i) {
    float* v = &out[i * 8];
    const Vector3 p = positions[i], n = normals[i];
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = n.x, v[4] = n.y, v[5] = n.z, v[6] = uv.x, v[7] = uv.y;
  }
}

}  // namespace

void MeshPass::Create(GpuMesh& gpu, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                      unsigned usage) {
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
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
}

void MeshPass::Release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  gpu = GpuMesh{};
}

MeshPass::~MeshPass() {
  for (auto& [key, gpu] : meshes_) Release(gpu);
  for (auto& [key, m] : morphed_) Release(m.gpu);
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
  uFog_ = glGetUniformLocation(program_, "uFog");
  uFogColor_ = glGetUniformLocation(program_, "uFogColor");
  uPixelRay_ = glGetUniformLocation(program_, "uPixelRay");
  glGenBuffers(1, &instanceVbo_);
  return true;
}

MeshPass::GpuMesh* MeshPass::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    if (it->second.owner.lock() == mesh) return &it->second;
    // Another mesh now lives at that address; the old one's buffers go.
    Release(it->second);
    meshes_.erase(it);
  }
  if (!Drawable(*mesh)) return nullptr;
  Interleave(mesh->positions, mesh->normals, mesh->uvs, scratch_);
  GpuMesh gpu;
  Create(gpu, scratch_, mesh->indices, GL_STATIC_DRAW);
  gpu.owner = mesh;
  return &meshes_.emplace(mesh.get(), gpu).first->second;
}

MeshPass::GpuMesh* MeshPass::Morph(const MeshRenderer& r, const SkinnedMeshRenderer& skin) {
  const std::shared_ptr<const Mesh>& mesh = r.GetMesh();
  if (!Drawable(*mesh)) return nullptr;
  Morphed& m = morphed_[r.InstanceId()];
  m.used = true;
  const bool sameMesh = m.gpu.vao && m.gpu.owner.lock() == mesh;
  if (sameMesh && m.revision == skin.Revision()) return &m.gpu;
  mesh->Morph(skin.BlendShapeWeights(), morphPositions_, morphNormals_);
  Interleave(morphPositions_, morphNormals_, mesh->uvs, scratch_);
  if (sameMesh) {
    glBindBuffer(GL_ARRAY_BUFFER, m.gpu.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data());
  } else {
    Release(m.gpu);
    Create(m.gpu, scratch_, mesh->indices, GL_DYNAMIC_DRAW);
    m.gpu.owner = mesh;
  }
  m.revision = skin.Revision();
  return &m.gpu;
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
  if (gl::DrawsSkipped()) return;
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void MeshPass::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  // Morphed copies of renderers that were not drawn last frame (gone, hidden or unmorphed).
  for (auto it = morphed_.begin(); it != morphed_.end();) {
    if (!it->second.used) {
      Release(it->second.gpu);
      it = morphed_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

namespace {

// The blend-shape weights that change this renderer's mesh, if any.
const SkinnedMeshRenderer* MorphOf(const MeshRenderer& r) {
  if (r.GetMesh()->BlendShapeCount() == 0) return nullptr;
  const auto* skin = r.GetComponent<SkinnedMeshRenderer>();
  if (!skin || !skin->IsActiveAndEnabled()) return nullptr;
  const auto& w = skin->BlendShapeWeights();
  return std::any_of(w.begin(), w.end(), [](float v) { return v != 0.0f; }) ? skin : nullptr;
}

}  // namespace

int MeshPass::DrawOpaque(const ViewState& view, RenderWorld& world) {
  Sweep();
  opaque_.clear();
  blended_.clear();
  if (!view.hasCamera) return 0;

  // Visible renderers: opaque ones grouped into batches (a shared mesh, or one morphed renderer;
  // mirrored instances apart, since they wind the other way), blended ones far to near.
  for (MeshRenderer* r : world.NearView(view)) {
    const auto& mesh = r->GetMesh();
    if (!mesh || !r->IsActiveAndEnabled()) continue;
    const MeshRenderer::Pose pose = r->DrawnPose();
    const Bounds b = r->WorldBounds(pose);
    if (!view.BoxVisible(b.center, b.extents)) continue;  // what the camera cannot see costs no draw
    const float depth = (b.center - view.cameraPosition).SqrMagnitude();
    const SkinnedMeshRenderer* skin = MorphOf(*r);
    const Vector3 scale = pose.scale;
    const std::shared_ptr<const Mesh>& drawn = skin ? mesh : StandIn(mesh, scale, b, view);
    const void* batch = skin ? static_cast<const void*>(r) : static_cast<const void*>(drawn.get());
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    (r->GetMaterial().color.a < 0.999f ? blended_ : opaque_)
        .push_back({batch, &drawn, mirrored, r, skin, depth, Matrix4::TRS(pose.position, pose.rotation, pose.scale)});
  }
  // Near to far within a batch, so hidden fragments are rejected early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.batch != b.batch) return a.batch < b.batch;
    if (a.mirrored != b.mirrored) return b.mirrored;
    return a.depth < b.depth;
  });
  std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  const size_t count = opaque_.size() + blended_.size();
  if (count == 0) return 0;
  scratch_.resize(count * kInstanceFloats);
  auto fill = [this](const Item& item, size_t slot) {
    float* out = &scratch_[slot * kInstanceFloats];
    std::copy(std::begin(item.matrix.m), std::end(item.matrix.m), out);
    const Material& mat = item.renderer->GetMaterial();
    const float params[12] = {mat.color.r, mat.color.g, mat.color.b, mat.color.a,
                              mat.patternColor.r, mat.patternColor.g, mat.patternColor.b, mat.patternColor.a,
                              static_cast<float>(mat.pattern), mat.patternScale.x, mat.patternScale.y, mat.emission};
    std::copy(std::begin(params), std::end(params), out + 16);
  };
  for (size_t i = 0; i < opaque_.size(); ++i) fill(opaque_[i], i);
  for (size_t i = 0; i < blended_.size(); ++i) fill(blended_[i], opaque_.size() + i);

  constexpr size_t instanceBytes = kInstanceFloats * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (count > instanceCapacity_) {
    instanceCapacity_ = std::max(count, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * instanceBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * instanceBytes), scratch_.data());

  UseProgram(view, world);
  int calls = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i;
    while (j < opaque_.size() && opaque_[j].batch == opaque_[i].batch && opaque_[j].mirrored == opaque_[i].mirrored) ++j;
    if (GpuMesh* gpu = GpuFor(opaque_[i])) {
      // Back faces of a closed mesh are always hidden behind its front: not drawing them halves
      // the pixels it costs.
      if ((*opaque_[i].mesh)->closed) {
        glEnable(GL_CULL_FACE);
        glFrontFace(opaque_[i].mirrored ? GL_CCW : GL_CW);  // the meshes wind clockwise
      } else {
        glDisable(GL_CULL_FACE);
      }
      DrawInstances(*gpu, i, j - i);
      ++calls;
    }
    i = j;
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return calls;
}

int MeshPass::DrawBlended(const ViewState& view, RenderWorld& world) {
  if (blended_.empty()) return 0;
  UseProgram(view, world);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  int calls = 0;
  for (size_t i = 0; i < blended_.size(); ++i) {
    if (GpuMesh* gpu = GpuFor(blended_[i])) {
      DrawInstances(*gpu, opaque_.size() + i, 1);
      ++calls;
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

void MeshPass::Warm(const ViewState& view, RenderWorld& world) {
  GpuMesh* gpu = Upload(Meshes::Box());
  if (!gpu) return;
  // One instance shrunk to a point: its triangles have no area and leave no pixel, but each
  // draw below has the driver build the shader for that state, as the first level would.
  scratch_.assign(kInstanceFloats, 0.0f);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (instanceCapacity_ == 0) {
    instanceCapacity_ = 1;
    glBufferData(GL_ARRAY_BUFFER, kInstanceFloats * sizeof(float), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, kInstanceFloats * sizeof(float), scratch_.data());
  UseProgram(view, world);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (bool culled : {true, false}) {
    if (culled) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    DrawInstances(*gpu, 0, 1);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawInstances(*gpu, 0, 1);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void MeshPass::UseProgram(const ViewState& view, RenderWorld& world) {
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
  const Light* sun = world.Sun();
  const Vector3 dir = sun ? sun->Direction().Normalized() : Vector3{0.3f, -1.0f, 0.4f}.Normalized();
  const Color lc = sun ? sun->Color() * sun->Intensity() : Color::black();
  glUniform3f(uLightDir_, dir.x, dir.y, dir.z);
  glUniform3f(uLightColor_, lc.r, lc.g, lc.b);
  const auto& s = world.GetSettings();
  glUniform3f(uAmbient_, s.ambient.r, s.ambient.g, s.ambient.b);
  glUniform4f(uFog_, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f, 1.0f / std::max(s.fogEnd - s.fogStart, 1e-3f));
  glUniform3f(uFogColor_, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  const ViewState::RaySlopes ray = view.PixelRaySlopes();
  glUniform4f(uPixelRay_, ray.scale.x, ray.scale.y, ray.offset.x, ray.offset.y);
}

MeshPass::GpuMesh* MeshPass::GpuFor(const Item& item) {
  return item.skin ? Morph(*item.renderer, *item.skin) : Upload(*item.mesh);
}

}  // namespace engine
