// Reset unloads everything as a scene change would, so OnDestroy handlers run while the systems
// still exist; then the systems go, the runtime is emptied, and the reset list puts back the state
// of every other engine service, each of which joined it as it was made. What describes the
// process rather than a run stays: the log, the content folders, the main thread, the screen size,
// and the caches of what content files hold.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetList.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"

namespace engine {

void Runtime::Reset() {
  auto& s = State();
  {
    // Unload everything as a scene change would, so OnDestroy handlers run while systems exist.
    const Walking walking;
    // Rounds: an OnDestroy may make new objects, which must go while the systems still exist.
    constexpr int kRounds = 16;
    auto anyLeft = [&s] {
      return std::any_of(s.scenes.begin(), s.scenes.end(), [](const auto& scene) { return !scene->roots_.empty(); });
    };
    for (int round = 0; anyLeft(); ++round) {
      SKYSWING_ASSERT(round < kRounds, "objects still made after " + std::to_string(kRounds) +
                                           " rounds of unloading: an OnDestroy keeps making them");
      if (round >= kRounds) break;
      for (size_t i = 0; i < s.scenes.size(); ++i) {
        std::vector<GameObject*> roots;
        for (auto& r : s.scenes[i]->roots_) roots.push_back(r.get());
        for (GameObject* r : roots) DestroyNow(*r);
      }
      ProcessDestroys(true);
    }
  }
  for (auto& r : s.routines) {
    if (r->handle) Routine::Destroy(r->handle);
  }
  s.routines.clear();
  // First made first gone; one going still finds those after it.
  for (auto& [slot, system] : s.systems) {
    s.systemBySlot[slot] = nullptr;
    system.reset();
  }
  s.systems.clear();
  s.systemBySlot.clear();
  s.scenes.clear();
  s.active = nullptr;
  s.persistent = nullptr;
  s.running.clear();
  for (auto& list : s.hooks) list.clear();
  s.pendingStarts.clear();
  s.destroys.clear();
  s.destroysDue.clear();
  s.buildStack.clear();
  s.input = nullptr;
  s.failure.reset();
  s.quit = false;
  s.accumulator = 0.0;
  // Every service's state joined the list as it was made: the clock, input, the main-thread queue,
  // scene loading and the scene and template registries, the application's settings, ...
  ResetList::RunAll();
  State();  // a fresh empty active scene
}

}  // namespace engine
