/*
 * Projects boxes onto the screen and marks the tiles that one box alone hides, then turns the
 * unmarked ones into rectangles. Reset sizes the grid and must come before AddBox, which takes the
 * hull of a box's eight projected corners and tests tiles against it. Marks add up over the boxes
 * until the next Reset, and Uncovered reads them. Two boxes that each hide half a tile leave it
 * unmarked.
 */
#include "engine/render/CoveredTiles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Point {
  float x, y;
};

float Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull, counter-clockwise (monotone chain); `hull` takes up to 2 n points.
int Hull(Point* p, int n, Point* hull) {
  std::sort(p, p + n, [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
    hull[k++] = p[i];
  }
  // Walks back over the sorted points for the upper chain; `lower` keeps the finished lower chain
  // from being popped. Points on one line end with a count of 2.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
    hull[k++] = p[i];
  }
  return k - 1;  // the last point repeats the first
}

// A point on an edge counts as inside; the hull must run counter-clockwise.
bool Inside(const Point* hull, int n, Point q) {
  for (int i = 0; i < n; ++i) {
    if (Cross(hull[i], hull[(i + 1) % n], q) < 0.0f) return false;
  }
  return true;
}

}  // namespace

void CoveredTiles::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  // Rounds up so that a partial tile at the edge counts: a width of 130 gives 3 columns, the last
  // 2 pixels wide.
  columns_ = (width + kTile - 1) / kTile;
  rows_ = (height + kTile - 1) / kTile;
  covered_.assign(static_cast<size_t>(columns_ * rows_), 0);
  any_ = false;
}

void CoveredTiles::AddBox(const Matrix4& viewProjection, const Matrix4& model) {
  const Matrix4 m = viewProjection * model;
  Point corners[8];
  for (int i = 0; i < 8; ++i) {
    const float c[3] = {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    float clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = m.At(r, 0) * c[0] + m.At(r, 1) * c[1] + m.At(r, 2) * c[2] + m.At(r, 3);
    // Wholly between the planes, with a margin for rounding: a clipped box covers less.
    if (!(clip[3] > 1e-6f) || std::fabs(clip[2]) > clip[3] * 0.999f) return;
    corners[i] = {(clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width_),
                  (clip[1] / clip[3] * 0.5f + 0.5f) * static_cast<float>(height_)};
  }
  Point hull[16];
  const int n = Hull(corners, 8, hull);
  // A box seen as a line or a point hides nothing.
  if (n < 3) return;
  float minX = hull[0].x, maxX = minX, minY = hull[0].y, maxY = minY;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, hull[i].x), maxX = std::max(maxX, hull[i].x);
    minY = std::min(minY, hull[i].y), maxY = std::max(maxY, hull[i].y);
  }
  constexpr float kSpare = 1.0f;  // pixels
  // Floor, not a plain cast, which would round negatives towards zero. A box off to the side gives
  // c0 > c1 and the loop below does not run.
  const int c0 = std::max(0, static_cast<int>(std::floor(minX / kTile)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(maxX / kTile)));
  for (int row = 0; row < rows_; ++row) {
    // Row 0 at the top; the last row may be cut short by the screen's edge.
    const float top = static_cast<float>(height_ - row * kTile), bottom = std::max(0.0f, top - kTile);
    if (bottom - kSpare < minY || top + kSpare > maxY) continue;
    for (int column = c0; column <= c1; ++column) {
      const float left = static_cast<float>(column * kTile), right = std::min(static_cast<float>(width_), left + kTile);
      // The hull is convex, so holding the four grown corners means holding the whole tile.
      if (Inside(hull, n, {left - kSpare, bottom - kSpare}) && Inside(hull, n, {right + kSpare, bottom - kSpare}) &&
          Inside(hull, n, {left - kSpare, top + kSpare}) && Inside(hull, n, {right + kSpare, top + kSpare})) {
        covered_[static_cast<size_t>(row * columns_ + column)] = 1;
        any_ = true;
      }
    }
  }
}

void CoveredTiles::Uncovered(std::vector<Rect>& out) const {
  out.clear();
  if (!any_) {
    out.push_back({0, 0, width_, height_});
    return;
  }
  for (int row = 0; row < rows_; ++row) {
    // With a height of 100, row 0 spans 36 to 100 and row 1 spans 0 to 36.
    const int top = height_ - row * kTile, bottom = std::max(0, top - kTile);
    for (int column = 0; column < columns_;) {
      if (Covered(column, row)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < columns_ && !Covered(column, row)) ++column;
      // With a width of 130 and only column 1 covered, a row gives x 0 to 64 and 128 to 130.
      out.push_back({start * kTile, bottom, std::min(width_, column * kTile), top});
    }
  }
}

}  // namespace engine
