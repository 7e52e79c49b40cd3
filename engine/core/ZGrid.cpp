/*
 * Files things in buckets along z so that a search visits only the cells its window overlaps.
 * Place turns a stretch into a run of cells and lists the id in each, or hands it to the
 * everywhere list; Unfile undoes either filing. Each thing's own record must agree with those
 * lists, since removal relies on it. Find stamps things with a search number to report each once.
 */
#include "engine/core/ZGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

ZGrid::ZGrid(float cellSize) : cellSize_(cellSize > 0.0f ? cellSize : 1.0f) {}

// With cells of 16, z = 20 gives floor(1.25) = 1 and z = -5 gives floor(-0.31) = -1.
long ZGrid::CellOf(float z) const {
  // Clamped, not dropped: a search beyond the edge looks at the edge cell, so it still finds them.
  const double c = std::floor(static_cast<double>(z) / cellSize_);
  return static_cast<long>(std::clamp(c, static_cast<double>(-kEdge), static_cast<double>(kEdge)));
}

std::vector<uint32_t>& ZGrid::Cell(long c) {
  if (cells_.empty()) first_ = c;
  if (c < first_) {
    const auto more = static_cast<size_t>(first_ - c);
    cells_.resize(cells_.size() + more);
    // The new empty cells were added at the back; turning them to the front keeps the old ones in
    // line with the lowered first_. Going from first_ 5 to c 3 puts two cells ahead.
    std::rotate(cells_.begin(), cells_.end() - static_cast<long>(more), cells_.end());
    first_ = c;
  }
  const auto index = static_cast<size_t>(c - first_);
  if (index >= cells_.size()) cells_.resize(index + 1);
  return cells_[index];
}

void ZGrid::Unfile(uint32_t id, Thing& t) {
  if (t.everywhereAt != kNowhere) {
    const uint32_t at = t.everywhereAt;
    everywhere_[at] = everywhere_.back();
    // The last entry fills the gap, so its thing must learn its new place. If that is the very
    // thing being removed, the reset below clears it again.
    things_[everywhere_[at]].everywhereAt = at;
    everywhere_.pop_back();
    t.everywhereAt = kNowhere;
  }
  for (long c = t.lo; c <= t.hi; ++c) {
    auto& cell = cells_[static_cast<size_t>(c - first_)];
    auto it = std::find(cell.begin(), cell.end(), id);
    *it = cell.back();
    cell.pop_back();
  }
  t.lo = 0;
  t.hi = -1;
}

void ZGrid::Place(uint32_t id, float minZ, float maxZ) {
  if (std::isnan(minZ) || std::isnan(maxZ) || minZ > maxZ) return PlaceEverywhere(id);
  const long lo = CellOf(minZ), hi = CellOf(maxZ);
  if (hi - lo >= kMostCells) return PlaceEverywhere(id);
  if (id >= things_.size()) things_.resize(id + 1);
  Thing& t = things_[id];
  if (t.placed && t.lo == lo && t.hi == hi) return;
  if (t.placed) Unfile(id, t);
  t.placed = true;
  for (long c = lo; c <= hi; ++c) Cell(c).push_back(id);
  t.lo = lo;
  t.hi = hi;
}

void ZGrid::PlaceEverywhere(uint32_t id) {
  if (id >= things_.size()) things_.resize(id + 1);
  Thing& t = things_[id];
  if (t.placed && t.everywhereAt != kNowhere) return;
  if (t.placed) Unfile(id, t);
  t.placed = true;
  t.everywhereAt = static_cast<uint32_t>(everywhere_.size());
  everywhere_.push_back(id);
}

void ZGrid::Remove(uint32_t id) {
  if (!Has(id)) return;
  Thing& t = things_[id];
  Unfile(id, t);
  t.placed = false;
}

void ZGrid::Find(float from, float to, std::vector<uint32_t>& out) {
  if (++search_ == 0) {
    // The counter came round: no thing may look found already.
    for (Thing& t : things_) t.seen = 0;
    search_ = 1;
  }
  for (uint32_t id : everywhere_) {
    things_[id].seen = search_;
    out.push_back(id);
  }
  if (cells_.empty() || from > to) return;
  const long last = first_ + static_cast<long>(cells_.size()) - 1;
  const bool all = std::isnan(from) || std::isnan(to);
  // A window wholly past the filed cells leaves lo above hi, so the loop adds nothing.
  const long lo = all ? first_ : std::max(CellOf(from), first_);
  const long hi = all ? last : std::min(CellOf(to), last);
  for (long c = lo; c <= hi; ++c) {
    for (uint32_t id : cells_[static_cast<size_t>(c - first_)]) {
      Thing& t = things_[id];
      if (t.seen == search_) continue;
      t.seen = search_;
      out.push_back(id);
    }
  }
}

}  // namespace engine
