#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Things filed by the stretch of z they cover (the course runs along z): each is kept in every
// cell of a grid along z that its stretch reaches, so finding what lies in a window of the course
// costs the same however long the course is. The caller numbers the things with small numbers of
// its own, which may be reused after Remove. A thing filed everywhere (or whose stretch is too
// long or not a number) is found by every search.
class ZGrid {
 public:
  explicit ZGrid(float cellSize = 16.0f);

  // Files thing `id` over [minZ, maxZ], or files it again where it now lies; a thing that stays
  // in the same cells costs no more than the check.
  void Place(uint32_t id, float minZ, float maxZ);
  void PlaceEverywhere(uint32_t id);
  void Remove(uint32_t id);
  bool Has(uint32_t id) const { return id < things_.size() && things_[id].placed; }

  // Appends to `out`, once each and in no particular order, every thing that may cover part of
  // [from, to] (those filed everywhere too); a thing found may lie up to a cell's width outside
  // it. A window with a bound that is not a number searches every cell; from > to, none.
  void Find(float from, float to, std::vector<uint32_t>& out);

 private:
  static constexpr long kMostCells = 1024;  // a thing longer than this is filed everywhere
  static constexpr long kEdge = 1L << 15;    // cells beyond are kept in the edge cells
  static constexpr uint32_t kNowhere = UINT32_MAX;

  struct Thing {
    bool placed = false;
    long lo = 0, hi = -1;             // the cells it is in; lo > hi when filed everywhere
    uint32_t everywhereAt = kNowhere;  // its place in everywhere_
    uint32_t seen = 0;                 // the search that last found it
  };

  long CellOf(float z) const;
  std::vector<uint32_t>& Cell(long c);
  void Unfile(uint32_t id, Thing& t);

  float cellSize_;
  std::vector<Thing> things_;
  long first_ = 0;  // the cell that cells_[0] stands for
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<uint32_t> everywhere_;
  uint32_t search_ = 0;
};

}  // namespace engine
