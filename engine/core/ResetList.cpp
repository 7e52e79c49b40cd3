#include "engine/core/ResetList.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Entries {
  std::mutex mutex;
  std::vector<ResetList::Reset> resets;
};

Entries& List() {
  static Entries* entries = new Entries();  // never freed: a service may first be made during exit
  return *entries;
}

}  // namespace

void ResetList::Join(Reset reset) {
  std::lock_guard lock(List().mutex);
  List().resets.push_back(reset);
}

void ResetList::RunAll() {
  std::vector<Reset> resets;
  {
    std::lock_guard lock(List().mutex);
    resets = List().resets;
  }
  // Outside the lock: a reset may make another service's state, which then joins.
  for (Reset reset : resets) reset();
}

}  // namespace engine
