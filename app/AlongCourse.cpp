#include "app/AlongCourse.h"

#include <algorithm>
#include <cmath>

namespace app {

void AlongCourse::Clear() {
  // The cells keep their room for the next filling.
  for (auto& cell : cells_) cell.clear();
  everywhere_.clear();
  seen_.clear();
  count_ = 0;
  query_ = 0;
}

long AlongCourse::CellOf(float z) const {
  constexpr float kFar = 1e9f;
  return static_cast<long>(std::floor(std::clamp(z, -kFar, kFar) / kCell));
}

void AlongCourse::Add(float minZ, float maxZ) {
  const uint32_t id = count_++;
  seen_.push_back(0);
  if (!(minZ <= maxZ)) std::swap(minZ, maxZ);
  if (std::isnan(minZ) || std::isnan(maxZ)) {
    everywhere_.push_back(id);
    return;
  }
  const long lo = CellOf(minZ), hi = CellOf(maxZ);
  if (hi - lo >= kMostCells) {
    everywhere_.push_back(id);
    return;
  }
  if (cells_.empty()) first_ = lo;
  if (lo < first_) {
    // Room in front: the cells move back, each keeping its own room.
    const auto more = static_cast<size_t>(first_ - lo);
    cells_.resize(cells_.size() + more);
    std::rotate(cells_.begin(), cells_.end() - static_cast<long>(more), cells_.end());
    first_ = lo;
  }
  if (hi - first_ >= static_cast<long>(cells_.size())) cells_.resize(static_cast<size_t>(hi - first_ + 1));
  for (long c = lo; c <= hi; ++c) cells_[static_cast<size_t>(c - first_)].push_back(id);
}

void AlongCourse::Find(float from, float to, std::vector<uint32_t>& out) {
  out.assign(everywhere_.begin(), everywhere_.end());
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    query_ = 1;
  }
  for (uint32_t id : everywhere_) seen_[id] = query_;
  if (!cells_.empty() && !std::isnan(from) && !std::isnan(to) && from <= to) {
    const long lo = std::max(CellOf(from), first_);
    const long hi = std::min(CellOf(to), first_ + static_cast<long>(cells_.size()) - 1);
    for (long c = lo; c <= hi; ++c) {
      for (uint32_t id : cells_[static_cast<size_t>(c - first_)]) {
        if (seen_[id] == query_) continue;
        seen_[id] = query_;
        out.push_back(id);
      }
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace app
