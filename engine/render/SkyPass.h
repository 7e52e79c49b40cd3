#pragma once

#include <string>
#include <vector>

#include "engine/render/CoveredTiles.h"
#include "engine/render/Gl.h"

namespace engine {

struct ViewState;
class RenderWorld;

// Where the horizon (level view rays) crosses the middle of the screen, in screen units from -1
// (bottom) to 1 (top); beyond them when it is off the screen.
float SkyHorizonY(const ViewState& view);

// Fills the background with the sky's gradient, by the elevation of the view ray (or from the top
// of the screen to the bottom without a camera), worked out over a grid of bands that crowd
// towards the horizon. Drawn after the opaque meshes, on the far plane, so it shades only the
// pixels they left empty, and not at all over the tiles they cover wholly.
class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;
  bool Init(std::string& error);
  void Draw(const ViewState& view, RenderWorld& world, const CoveredTiles& covered);

 private:
  void BuildGrid(const ViewState& view, const CoveredTiles& covered);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint uInverse_ = -1, uCamera_ = -1, uHasCamera_ = -1, uTop_ = -1, uHorizon_ = -1, uBottom_ = -1;
  std::vector<CoveredTiles::Rect> rects_;  // of the frame being drawn
  std::vector<float> vertices_, xs_, ys_;
};

}  // namespace engine
