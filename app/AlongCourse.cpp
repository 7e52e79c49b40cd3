/*
 * Keeps spans of z in a grid under ids handed out in order of adding, and sorts what a search
 * finds back into that order.
 */
#include "app/AlongCourse.h"

#include <algorithm>
#include <utility>

namespace app {

void AlongCourse::Clear() {
  for (uint32_t id = 0; id < count_; ++id) grid_.Remove(id);
  count_ = 0;
}

void AlongCourse::Add(float minZ, float maxZ) {
  if (minZ > maxZ) std::swap(minZ, maxZ);
  grid_.Place(count_++, minZ, maxZ);
}

void AlongCourse::Find(float from, float to, std::vector<uint32_t>& out) {
  out.clear();
  grid_.Find(from, to, out);
  std::sort(out.begin(), out.end());
}

}  // namespace app
