#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Matrix4.h"

namespace engine {

// Which square tiles of the screen opaque boxes cover wholly, so that what shows only behind
// everything (the sky) can leave them out. Conservative: a tile counts as covered only when one
// box's outline holds all of it with a pixel to spare, and the box lies wholly between the near
// and far planes, so nothing of it is clipped away.
class CoveredTiles {
 public:
  static constexpr int kTile = 64;  // pixels; rows counted from the top of the screen
  struct Rect {
    int x0, y0, x1, y1;  // pixels from the bottom left, x1 and y1 past the end
  };

  void Reset(int width, int height);
  // The unit cube centred on the origin under `model`, seen through `viewProjection`.
  void AddBox(const Matrix4& viewProjection, const Matrix4& model);
  bool Covered(int column, int row) const { return covered_[static_cast<size_t>(row * columns_ + column)] != 0; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Any() const { return any_; }
  // Rectangles that hold every tile not covered, one for each run of them along a row.
  void Uncovered(std::vector<Rect>& out) const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  bool any_ = false;
  std::vector<uint8_t> covered_;
};

}  // namespace engine
