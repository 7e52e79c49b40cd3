#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

// Things along the course, found by the stretch of z they cover: each is kept in every cell of a
// grid along z that it covers, so looking at a window of the course costs the same however long
// the course is. Things are numbered in the order they were added.
class AlongCourse {
 public:
  void Clear();
  void Add(float minZ, float maxZ);
  // The things that may cover some of [from, to], in the order they were added; `out` is
  // replaced. A thing found may lie a cell's width outside the window.
  void Find(float from, float to, std::vector<uint32_t>& out);
  size_t Size() const { return count_; }

 private:
  static constexpr float kCell = 16.0f;
  static constexpr long kMostCells = 4096;  // a thing longer than this is seen from everywhere

  long CellOf(float z) const;

  uint32_t count_ = 0;
  long first_ = 0;  // the cell that cells_[0] stands for
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<uint32_t> everywhere_;
  std::vector<uint32_t> seen_;  // the query that last found each thing
  uint32_t query_ = 0;
};

}  // namespace app
