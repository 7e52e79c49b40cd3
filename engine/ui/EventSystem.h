#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Component;
class Graphic;

// The UI's engine system, made when the first canvas is enabled. Before input is used (frame
// step 1) and before drawing (step 9) it lays the canvases out and rebuilds out-of-date meshes; in
// step 1 it sends the primary pointer's press, release and click to the top-most graphic under the
// pointer, and it resolves input-script clicks by object path. None of it needs a window.
class EventSystem : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  int Order() const override { return -100; }  // before drawing
  void OnInput() override;
  void OnDraw() override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Active root canvases in drawing order: world space first, then overlays by sorting order.
  std::vector<Canvas*> Canvases() const;
  // The same into `into`, whose room is reused.
  void Canvases(std::vector<Canvas*>& into) const;
  // Scales, lays out and rebuilds every canvas.
  void UpdateCanvases();
  // How many times the canvases were laid out from scratch, for measures and tests.
  uint64_t LayoutsMade() const { return layoutsMade_; }

  // Raycast-target graphics under a screen point, the top-most first.
  std::vector<Graphic*> RaycastAll(Vector2 screen) const;
  // The same into `into`, whose room is reused.
  void RaycastAll(Vector2 screen, std::vector<Graphic*>& into) const;
  // Whether the pointer was over a raycast target at this frame's input.
  bool IsPointerOverGameObject() const { return pointerOver_; }
  // Clicks the button whose object path ends with `path` (whole names) if a player could press
  // it now: active, interactable, not squashed to nothing by its own or a parent's scale, and the
  // top-most target at its own centre on the screen. False (nothing pressed) otherwise.
  bool ClickButton(const std::string& path);

  // A graphic the layout gathered, with the size of its rectangle and the scale of its canvas.
  struct LaidOutGraphic {
    Graphic* graphic;
    Vector2 size;
    float scale;
  };

 private:
  // A root canvas and its active graphics, in drawing order.
  struct CanvasGraphics {
    Canvas* canvas;
    std::vector<Graphic*> graphics;
  };
  // What UpdateCanvases does, returning the graphics it gathered. Laid out again only when
  // something the canvases draw changed (UiVersion), a parent or a sibling order changed, or the
  // screen did since the last time; otherwise out-of-date meshes are rebuilt and the last answer
  // stands.
  const std::vector<CanvasGraphics>& LayOutCanvases();
  static void RaycastAmong(const std::vector<CanvasGraphics>& canvases, Vector2 screen, std::vector<Graphic*>& hits);
  void HandlePointer(const std::vector<CanvasGraphics>& laidOut);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<CanvasGraphics> laidOut_;  // each entry's list keeps its room across layouts
  std::vector<LaidOutGraphic> gathered_;  // every canvas's, in order
  // The UI's and the hierarchy's versions when laidOut_ was made; 0: never.
  uint64_t laidOutVersion_ = 0, laidOutHierarchy_ = 0;
  uint64_t layoutsMade_ = 0;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
  bool pressing_ = false;
  bool pointerOver_ = false;
  PointerEventData data_;
  Ref<Component> downHandler_;
  Ref<Component> upHandler_;
  Ref<Component> clickHandler_;
  // Room reused from frame to frame, so a steady frame allocates nothing.
  std::vector<Canvas*> roots_;
  std::vector<Graphic*> hits_;
  mutable std::vector<Canvas*> raycastRoots_;
  mutable std::vector<CanvasGraphics> raycastCanvases_;
  mutable uint64_t raycastVersion_ = 0, raycastHierarchy_ = 0;  // when raycastCanvases_ was gathered
};

}  // namespace engine
