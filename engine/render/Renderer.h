#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Canvas;
struct ParticleSpot;
class MeshPass;
class SkyPass;
class UiPass;

// Draws the frame into the open window in frame step 9: the opaque meshes, the sky behind them,
// the blended meshes, the particles, the world-space canvases, then the overlay canvases. Made by the window runner once the window's
// GL context exists; without a window it stays idle.
class Renderer : public EngineSystem {
 public:
  Renderer();
  ~Renderer() override;
  int Order() const override { return 100; }  // after the UI has laid itself out
  void OnDraw() override;

  bool Ready() const { return ready_; }
  // Leaves out every draw call (all else of the frame still runs), for benchmarks.
  static void SetDrawsSkipped(bool skipped);
  // Draw calls of the last frame.
  int DrawCalls() const { return drawCalls_; }

 private:
  bool ready_ = false;
  int drawCalls_ = 0;
  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<UiPass> ui_;
  std::vector<Canvas*> canvases_;  // of the frame being drawn
  std::vector<ParticleSpot> particles_;  // likewise
};

}  // namespace engine
