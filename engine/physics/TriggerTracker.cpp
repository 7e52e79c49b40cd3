/*
 * Finds which trigger pairs began or ended by comparing two sorted lists, this step's and the last
 * one's.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

void TriggerTracker::Update(std::vector<TriggerPair>& now, std::vector<TriggerPair>& began,
                            std::vector<TriggerPair>& ended) {
  std::sort(now.begin(), now.end());
  began.clear();
  ended.clear();
  // Held 1-2 and 1-3, now 1-3 and 2-3: 2-3 began, 1-2 ended.
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(began));
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(ended));
  pairs_.swap(now);
  now.clear();
}

void TriggerTracker::Forget(const Collider* collider) {
  // Erasing keeps the order, which the next Update relies on.
  std::erase_if(pairs_, [collider](const TriggerPair& p) { return p.a == collider || p.b == collider; });
}

}  // namespace engine
