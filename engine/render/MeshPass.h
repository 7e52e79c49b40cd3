#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Gl.h"

namespace engine {

class Mesh;
class MeshRenderer;
class RenderWorld;
struct ViewState;

// Draws the mesh renderers: opaque ones grouped by mesh, each group one instanced draw; blended
// ones one by one from far to near. Renderers outside the view are skipped. Lit by the sun and the ambient light, fogged by distance.
class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string& error);
  // Returns the number of draw calls made.
  int Draw(const ViewState& view, RenderWorld& world);

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Instance;
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  void DrawInstances(GpuMesh& gpu, size_t first, size_t count);
  void Sweep();

  GLuint program_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCamera_ = -1, uFog_ = -1,
        uFogColor_ = -1;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<float> scratch_;
};

}  // namespace engine
