#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// Two colliders that touch while at least one is a trigger; `a` has the lower instance id.
struct TriggerPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  uint64_t idA = 0;
  uint64_t idB = 0;
  bool operator<(const TriggerPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool operator==(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

// The set of touching trigger pairs from one step to the next.
class TriggerTracker {
 public:
  // Takes this step's pairs (any order, no duplicates); reports the pairs that began and ended.
  // Takes `now` as the pairs touching; hands back the list it held, emptied, so its room is reused.
  void Update(std::vector<TriggerPair>& now, std::vector<TriggerPair>& began, std::vector<TriggerPair>& ended);
  // Drops a collider's pairs without an exit, when it is disabled or destroyed.
  void Forget(const Collider* collider);
  // The pairs touching after the last update, sorted.
  const std::vector<TriggerPair>& Pairs() const { return pairs_; }

 private:
  std::vector<TriggerPair> pairs_;  // sorted
};

}  // namespace engine
