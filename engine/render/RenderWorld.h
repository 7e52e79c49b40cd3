#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"

namespace engine {

class Light;
class MeshRenderer;

// What there is to draw: the enabled mesh renderers and lights, and the render settings. It
// needs no window; the Renderer reads it when there is one.
class RenderWorld : public EngineSystem {
 public:
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  // The first active light, or nullptr.
  Light* Sun() const;

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Light& l);
  void Remove(Light& l);

  struct Settings {
    Color ambient{0.45f, 0.47f, 0.55f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.92f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 120.0f;
    Color skyTop{0.29f, 0.56f, 0.93f, 1.0f};
    Color skyHorizon{0.78f, 0.88f, 0.98f, 1.0f};
    Color skyBottom{0.60f, 0.66f, 0.75f, 1.0f};
  };
  Settings& GetSettings() { return settings_; }

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  Settings settings_;
};

}  // namespace engine
