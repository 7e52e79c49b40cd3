#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/ZGrid.h"
#include "engine/math/Color.h"

namespace engine {

class Light;
class MeshRenderer;
class Transform;
struct ViewState;

// What there is to draw: the enabled mesh renderers and lights, and the render settings. It
// needs no window; the Renderer reads it when there is one.
//
// From the first search on (a world that is never drawn keeps no index), the renderers are filed
// by their world bounds in a grid along the course, so that what lies near the view is found
// without walking them all. Each watches its transform: one that moved, or whose mesh changed, is
// filed again before the next search. Those on an interpolated chain, drawn between physics steps
// away from their world pose, are found by every search.
class RenderWorld : public EngineSystem {
 public:
  RenderWorld() { ResetReach(); }

  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  // The renderers that may reach into the view: every one whose bounds at its drawn pose
  // ViewState::BoxVisible passes, and some more, in the order of Renderers(). The list is kept
  // until the next call.
  const std::vector<MeshRenderer*>& NearView(const ViewState& view);
  // The first active light, or nullptr.
  Light* Sun() const;

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  // A registered renderer's mesh changed: it is filed for its new bounds.
  void BoundsChanged(MeshRenderer& r);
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
  void File(MeshRenderer& r);
  void FileMoved(Transform& t);
  void ResetReach();

  std::vector<MeshRenderer*> renderers_;
  // The grid's numbers: slots_[id] is the renderer filed as id, nullptr for a free number.
  std::vector<MeshRenderer*> slots_;
  std::vector<uint32_t> freeSlots_;
  ZGrid grid_;
  // The x and y that filed bounds have reached since the world was last empty.
  float minX_, maxX_, minY_, maxY_;
  bool indexing_ = false;
  std::vector<Ref<Transform>> moved_;
  std::vector<uint32_t> found_;
  std::vector<MeshRenderer*> near_;
  std::vector<Light*> lights_;
  Settings settings_;
};

}  // namespace engine
