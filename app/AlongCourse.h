#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ZGrid.h"

namespace app {

// Things along the course, found by the stretch of z they cover, through the engine's grid along
// z, so looking at a window of the course costs the same however long the course is. Things are
// numbered in the order they were added.
class AlongCourse {
 public:
  // Empties it; the grid keeps its room for the next filling.
  void Clear();
  void Add(float minZ, float maxZ);
  // The things that may cover some of [from, to], in the order they were added; `out` is
  // replaced. A thing found may lie a cell's width outside the window.
  void Find(float from, float to, std::vector<uint32_t>& out);
  size_t Size() const { return count_; }

 private:
  engine::ZGrid grid_;
  uint32_t count_ = 0;
};

}  // namespace app
