// Reset unloads everything as a scene change would, so OnDestroy handlers run while the systems
// still exist, then empties the runtime and the engine's other state: the clock, input, the
// main-thread queue, scene loading and the application's settings.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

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
  s.systems.clear();
  s.scenes.clear();
  s.active = nullptr;
  s.persistent = nullptr;
  s.running.clear();
  s.pendingStarts.clear();
  s.destroys.clear();
  s.buildStack.clear();
  s.input = nullptr;
  s.failure.reset();
  s.quit = false;
  s.accumulator = 0.0;
  Time::Reset();
  Input::Reset();
  MainThread::Clear();
  SceneManager::ResetState();
  Application::Reset();
  State();  // a fresh empty active scene
}

}  // namespace engine
