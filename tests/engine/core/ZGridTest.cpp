/*
 * Checks a grid that finds numbered things by the stretch of z they cover. Its answer may include
 * things a little outside the window, so the random test holds it between two bounds, worked out
 * from a plain map kept beside it, instead of comparing exact lists. The other tests pin down
 * single edges: cell borders, turned or NaN stretches, huge values, and numbers that are freed and
 * used again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "engine/core/ZGrid.h"

using namespace engine;

namespace {

// Serves both as the grids' cell length and as the slack that ExpectFinds allows, so the two
// cannot drift apart.
constexpr float kCell = 4.0f;

// What the grid should hold, kept plainly beside it.
struct Plain {
  struct Span {
    float from, to;
    // When this is set, from and to mean nothing and the thing counts as covering every window.
    bool everywhere;
  };
  std::map<uint32_t, Span> things;
};

// Sorted, so that comparisons do not depend on the order in which the grid hands things out.
std::vector<uint32_t> Found(ZGrid& grid, float from, float to) {
  std::vector<uint32_t> out;
  grid.Find(from, to, out);
  std::sort(out.begin(), out.end());
  return out;
}

// Every thing that covers part of the window is found, each once; nothing further than a cell
// outside is.
void ExpectFinds(ZGrid& grid, const Plain& plain, float from, float to) {
  std::vector<uint32_t> out;
  grid.Find(from, to, out);
  std::vector<uint32_t> sorted = out;
  std::sort(sorted.begin(), sorted.end());
  // Equal numbers lie side by side only in a sorted list, so this search finds any double. A thing
  // over several cells is where one could arise: [3, 13] reaches into four cells of length 4.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a thing found twice";
  for (const auto& [id, span] : plain.things) {
    // Both ends count, so touching is covering. Between the two bounds either answer is accepted:
    // for the window [0, 8], a thing over [10, 11] may or may not be found, as 10 is within 8 + 4,
    // but one starting at 13 must not be.
    const bool covers = span.everywhere || (span.from <= to && span.to >= from);
    const bool near = span.everywhere || (span.from <= to + kCell && span.to >= from - kCell);
    const bool found = std::binary_search(sorted.begin(), sorted.end(), id);
    if (covers) {
      EXPECT_TRUE(found) << "thing " << id << " over [" << span.from << ", " << span.to << "] missed in [" << from << ", " << to << "]";
    }
    if (!near) {
      EXPECT_FALSE(found) << "thing " << id << " over [" << span.from << ", " << span.to << "] found in [" << from << ", " << to << "]";
    }
  }
  for (uint32_t id : sorted) EXPECT_TRUE(plain.things.count(id)) << "removed thing " << id << " found";
}

TEST(ZGridTest, FindsWhatCoversAWindowThroughPlacingsMovesAndRemovals) {
  ZGrid grid(kCell);
  Plain plain;
  // A fixed seed repeats the same steps on every run. With 80 numbers over 3000 steps, each comes
  // up about 37 times, so numbers are often moved, removed and placed again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> z(-200.0f, 600.0f), length(0.0f, 30.0f), window(0.0f, 60.0f);
  std::uniform_int_distribution<uint32_t> id(0, 79);
  std::uniform_int_distribution<int> what(0, 9);
  for (int step = 0; step < 3000; ++step) {
    const uint32_t i = id(random);
    const int w = what(random);
    if (w < 6) {  // placed, or moved a little or far
      float from = z(random);
      // For w of 0, 1 or 2 the start shifts by -0.7, 0 or 0.7, well under a cell, though a new
      // length is drawn as well. A thing that is absent or everywhere has no start to shift and
      // keeps the random one.
      if (w < 3 && plain.things.count(i) && !plain.things[i].everywhere) from = plain.things[i].from + (w - 1) * 0.7f;
      const float to = from + length(random);
      grid.Place(i, from, to);
      plain.things[i] = {from, to, false};
    } else if (w == 6) {
      grid.PlaceEverywhere(i);
      plain.things[i] = {0, 0, true};
    } else {
      // The number may not be placed at all, in which case removing it must change nothing.
      grid.Remove(i);
      plain.things.erase(i);
    }
    EXPECT_EQ(grid.Has(i), plain.things.count(i) == 1);
    if (step % 10 == 0) {
      const float from = z(random);
      ExpectFinds(grid, plain, from, from + window(random));
    }
  }
}

TEST(ZGridTest, EdgeCases) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float minZ, maxZ;
    float from, to;
    bool found;
  };
  // The rows far out show that the one-cell slack does not hold there: a thing at 1e9 is found
  // from 2e9. The two directions stay apart, though, as one at -1e9 is not found from near zero.
  const Case cases[] = {
      {"a point on a cell's edge, from a window ending there", 8.0f, 8.0f, 7.5f, 8.0f, true},
      {"a thing straddling cells, from its far end", 3.0f, 13.0f, 12.5f, 12.6f, true},
      {"a thing straddling cells, from a window past it", 3.0f, 13.0f, 40.0f, 50.0f, false},
      {"below zero", -9.5f, -9.0f, -9.2f, -9.1f, true},
      {"a window not a number sees everything", 100.0f, 101.0f, kNaN, 0.0f, true},
      {"a turned window sees nothing placed", 0.0f, 1.0f, 1.0f, 0.0f, false},
      {"a stretch not a number is found everywhere", kNaN, 1.0f, 500.0f, 501.0f, true},
      {"a turned stretch is found everywhere", 5.0f, 1.0f, 500.0f, 501.0f, true},
      {"a very long thing is found everywhere", -1e6f, 1e6f, 5e6f, 5e6f, true},
      {"far beyond the edge, from further still", 1e9f, 1e9f, 2e9f, 2e9f, true},
      {"far beyond the edge, from an infinite window", 1e9f, 1e9f, 0.0f, kInf, true},
      {"far below the edge, from near zero", -1e9f, -1e9f, 0.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    ZGrid grid(kCell);
    grid.Place(3, 0.0f, 1.0f);  // a neighbour, so the grid has cells
    grid.Place(9, c.minZ, c.maxZ);
    const auto found = Found(grid, c.from, c.to);
    // Counts only number 9, since the neighbour may rightly be found too. A count of two would
    // fail as well, so doubles are caught here.
    EXPECT_EQ(std::count(found.begin(), found.end(), 9u), c.found ? 1 : 0) << c.what;
  }
}

TEST(ZGridTest, ANumberFreedAndReusedIsFoundOnlyWhereItNowLies) {
  ZGrid grid(kCell);
  grid.Place(0, 0.0f, 100.0f);
  grid.PlaceEverywhere(1);
  grid.Remove(0);
  grid.Remove(1);
  // One was placed over a stretch and the other everywhere; a wide window shows that removal
  // undoes both kinds.
  EXPECT_TRUE(Found(grid, -1e3f, 1e3f).empty());
  grid.Place(1, 50.0f, 51.0f);
  EXPECT_EQ(Found(grid, 0.0f, 10.0f), std::vector<uint32_t>{});
  EXPECT_EQ(Found(grid, 50.5f, 50.5f), std::vector<uint32_t>{1});
  grid.Place(1, 50.0f, 51.0f);  // the same cells again
  grid.PlaceEverywhere(1);
  // Going everywhere twice in a row must not enter the number twice, or the result below would be
  // {1, 1}.
  grid.PlaceEverywhere(1);
  EXPECT_EQ(Found(grid, 0.0f, 1.0f), std::vector<uint32_t>{1});
  // A plain placing has to end the state of being everywhere, so the window near zero must now
  // come back empty.
  grid.Place(1, 200.0f, 201.0f);
  EXPECT_EQ(Found(grid, 0.0f, 1.0f), std::vector<uint32_t>{});
  EXPECT_EQ(Found(grid, 200.0f, 200.0f), std::vector<uint32_t>{1});
  grid.Remove(7);  // never placed: harmless
}

}  // namespace
