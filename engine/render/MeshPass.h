#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/CoveredTiles.h"
#include "engine/render/Gl.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshShaders.h"

namespace engine {

class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
class RenderWorld;
struct ViewState;

// Draws the mesh renderers: opaque ones grouped by program and mesh, each group one instanced draw
// (closed meshes without their back faces, small round ones from coarser stand-ins); blended ones
// one by one from far to near; a renderer whose SkinnedMeshRenderer has weights on its own, from
// its morphed copy of the mesh (made again when the weights change). Renderers outside the view
// are skipped. Lit by the sun and the ambient light, fogged by distance.
class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string& error);
  // The opaque renderers; the blended ones are kept for DrawBlended, which draws them over what
  // came between (the sky). Each returns the number of draw calls made.
  int DrawOpaque(const ViewState& view, RenderWorld& world);
  int DrawBlended(const ViewState& view, RenderWorld& world);
  // The screen's tiles that the last DrawOpaque's boxes cover wholly.
  const CoveredTiles& Covered() const { return covered_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Item {
    const void* batch;
    const std::shared_ptr<const Mesh>* mesh;  // what is drawn: the renderer's or a coarser stand-in
    bool mirrored;  // scaled inside out: its triangles wind the other way
    int program;  // the MeshProgramVariant that draws it
    MeshRenderer* renderer;
    const SkinnedMeshRenderer* skin;
    float depth;
    Matrix4 matrix;  // object to world
  };
  struct Morphed {
    GpuMesh gpu;
    uint64_t revision = 0;
    bool used = false;
  };
  static void Create(GpuMesh& gpu, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                     unsigned usage);
  static void Release(GpuMesh& gpu);
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  GpuMesh* Morph(const MeshRenderer& r, const SkinnedMeshRenderer& skin);
  GpuMesh* GpuFor(const Item& item);
  // Makes the variant's program current with the frame's uniforms: built on first use, or the
  // general one instead while it waits its turn; false when it cannot be built.
  bool UseProgram(int variant, const ViewState& view, RenderWorld& world);
  void DrawInstances(GpuMesh& gpu, size_t first, size_t count);
  void Sweep();
  int DrawBlendedItems(const ViewState& view, RenderWorld& world);

  MeshProgram programs_[kMeshProgramVariants + 1];  // the general one last
  bool failed_[kMeshProgramVariants + 1] = {};
  bool firstFrame_ = true;
  bool builtThisFrame_ = false;
  int current_ = -1;  // the variant in use within the pass being drawn
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<uint64_t, Morphed> morphed_;  // by renderer
  static constexpr size_t kSpareMorphed = 4;
  std::vector<std::unordered_map<uint64_t, Morphed>::node_type> spareMorphed_;  // put by, buffers kept
  std::vector<Item> opaque_, blended_;  // of the frame being drawn
  CoveredTiles covered_;  // likewise
  std::vector<float> scratch_;
  std::vector<Vector3> morphPositions_, morphNormals_;
};

}  // namespace engine
