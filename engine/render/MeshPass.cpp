#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/MeshShaders.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StandIn.h"
#include "engine/render/ViewState.h"

namespace engine {
namespace {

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
  for (auto& node : spareMorphed_) Release(node.mapped().gpu);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  for (MeshProgram& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
  }
}

bool MeshPass::Init(std::string& error) {
  // The general program now, so that a shader fault shows at once; the others when first needed.
  if (!BuildMeshProgram(kGeneralMeshProgram, programs_[kGeneralMeshProgram], error)) return false;
  glGenBuffers(1, &instanceVbo_);
  spareMorphed_.reserve(kSpareMorphed);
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
  auto it = morphed_.find(r.InstanceId());
  if (it == morphed_.end()) {
    // A copy put by since its renderer last morphed, this mesh's if there is one (its buffers fit).
    if (spareMorphed_.empty()) {
      it = morphed_.emplace(r.InstanceId(), Morphed{}).first;
    } else {
      auto spare = std::find_if(spareMorphed_.begin(), spareMorphed_.end(),
                                [&](const auto& node) { return node.mapped().gpu.owner.lock() == mesh; });
      if (spare == spareMorphed_.end()) spare = spareMorphed_.begin();
      std::swap(*spare, spareMorphed_.back());
      auto node = std::move(spareMorphed_.back());
      spareMorphed_.pop_back();
      node.key() = r.InstanceId();
      node.mapped().revision = std::numeric_limits<uint64_t>::max();  // nothing of this renderer uploaded
      it = morphed_.insert(std::move(node)).position;
    }
  }
  Morphed& m = it->second;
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
  // Morphed copies of renderers that were not drawn last frame (gone, hidden or unmorphed) are put
  // by, their buffers and their room in the table kept for the next renderer that morphs (the body
  // of a climber whose weights come and go), a few at most.
  for (auto it = morphed_.begin(); it != morphed_.end();) {
    if (!it->second.used) {
      auto next = std::next(it);
      if (spareMorphed_.size() < kSpareMorphed) {
        spareMorphed_.push_back(morphed_.extract(it));
      } else {
        Release(it->second.gpu);
        morphed_.erase(it);
      }
      it = next;
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

namespace {

// Whether any point of the bounds lies beyond the fog's start: nearer, the fog adds nothing.
bool Fogged(const Bounds& b, const ViewState& view, const RenderWorld::Settings& s) {
  if (!s.fog) return false;
  const Vector3 d = b.center - view.cameraPosition;
  const Vector3 far{std::fabs(d.x) + b.extents.x, std::fabs(d.y) + b.extents.y, std::fabs(d.z) + b.extents.z};
  return s.fogStart <= 0.0f || far.SqrMagnitude() > s.fogStart * s.fogStart;
}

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
  builtThisFrame_ = false;
  opaque_.clear();
  blended_.clear();
  covered_.Reset(view.width, view.height);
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
    const Material& mat = r->GetMaterial();
    const int program = MeshProgramVariant(mat.pattern, Fogged(b, view, world.GetSettings()));
    (mat.color.a < 0.999f ? blended_ : opaque_)
        .push_back({batch, &drawn, mirrored, program, r, skin, depth, Matrix4::TRS(pose.position, pose.rotation, pose.scale)});
  }
  // By program, then near to far within a batch, so hidden fragments are rejected early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.program != b.program) return a.program < b.program;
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

  current_ = -1;
  int calls = 0;
  const std::shared_ptr<const Mesh>& box = Meshes::Box();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i;
    while (j < opaque_.size() && opaque_[j].program == opaque_[i].program && opaque_[j].batch == opaque_[i].batch &&
           opaque_[j].mirrored == opaque_[i].mirrored)
      ++j;
    GpuMesh* gpu = UseProgram(opaque_[i].program, view, world) ? GpuFor(opaque_[i]) : nullptr;
    if (gpu) {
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
      if (opaque_[i].mesh->get() == box.get() && !opaque_[i].skin) {
        for (size_t k = i; k < j; ++k) covered_.AddBox(view.viewProjection, opaque_[k].matrix);
      }
    }
    i = j;
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return calls;
}

int MeshPass::DrawBlended(const ViewState& view, RenderWorld& world) {
  const int calls = DrawBlendedItems(view, world);
  firstFrame_ = false;
  return calls;
}

int MeshPass::DrawBlendedItems(const ViewState& view, RenderWorld& world) {
  if (blended_.empty()) return 0;
  current_ = -1;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  int calls = 0;
  for (size_t i = 0; i < blended_.size(); ++i) {
    GpuMesh* gpu = UseProgram(blended_[i].program, view, world) ? GpuFor(blended_[i]) : nullptr;
    if (gpu) {
      DrawInstances(*gpu, opaque_.size() + i, 1);
      ++calls;
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

bool MeshPass::UseProgram(int variant, const ViewState& view, RenderWorld& world) {
  // The general program draws what every variant draws. It stands in for a variant not built yet
  // in the first frame and beyond the one variant a frame builds, so no frame waits for more
  // than one program.
  if (!programs_[variant].id && !failed_[variant] && (firstFrame_ || builtThisFrame_)) variant = kGeneralMeshProgram;
  if (variant == current_) return true;
  MeshProgram& p = programs_[variant];
  if (!p.id && !failed_[variant]) {
    builtThisFrame_ = true;
    std::string error;
    if (!BuildMeshProgram(variant, p, error)) {
      failed_[variant] = true;
      Debug::LogError("MeshPass: " + error);
    }
    gl::ReleaseCompiler();
  }
  if (!p.id) return false;
  current_ = variant;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, view.viewProjection.m);
  const Light* sun = world.Sun();
  const Vector3 dir = sun ? sun->Direction().Normalized() : Vector3{0.3f, -1.0f, 0.4f}.Normalized();
  const Color lc = sun ? sun->Color() * sun->Intensity() : Color::black();
  glUniform3f(p.uLightDir, dir.x, dir.y, dir.z);
  glUniform3f(p.uLightColor, lc.r, lc.g, lc.b);
  const auto& s = world.GetSettings();
  glUniform3f(p.uAmbient, s.ambient.r, s.ambient.g, s.ambient.b);
  if (p.uFog >= 0) {
    glUniform4f(p.uFog, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f, 1.0f / std::max(s.fogEnd - s.fogStart, 1e-3f));
    glUniform3f(p.uFogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
    const ViewState::RaySlopes ray = view.PixelRaySlopes();
    glUniform4f(p.uPixelRay, ray.scale.x, ray.scale.y, ray.offset.x, ray.offset.y);
  }
  return true;
}

MeshPass::GpuMesh* MeshPass::GpuFor(const Item& item) {
  return item.skin ? Morph(*item.renderer, *item.skin) : Upload(*item.mesh);
}

}  // namespace engine
