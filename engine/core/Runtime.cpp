// The runtime's state and its registry of engine systems. The state lives for the process and is
// emptied by Reset, never freed: objects that outlive a test or the main function still find it.
// Systems are kept in order of Order(), first made first among equals, and each lives until Reset.

#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RuntimeState.h"

namespace engine {

RuntimeState& StateWithScenes() {
  static RuntimeState* state = [] {
    auto* s = new RuntimeState();  // lives for the process; Reset empties it
    theState.store(s, std::memory_order_release);
    return s;
  }();
  if (!state->active) {
    state->scenes.push_back(std::make_unique<Scene>("Empty"));
    state->active = state->scenes.back().get();
    state->active->loaded_ = true;
    state->scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    state->persistent = state->scenes.back().get();
    state->persistent->loaded_ = true;
  }
  return *state;
}

uint64_t Runtime::NextId() { return State().nextId++; }

size_t Runtime::NewSystemSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

EngineSystem* Runtime::FindSystem(size_t slot) {
  const auto& bySlot = State().systemBySlot;
  return slot < bySlot.size() ? bySlot[slot] : nullptr;
}

void Runtime::AddSystem(size_t slot, std::unique_ptr<EngineSystem> system) {
  auto& s = State();
  if (slot >= s.systemBySlot.size()) s.systemBySlot.resize(slot + 1, nullptr);
  s.systemBySlot[slot] = system.get();
  const int order = system->Order();
  auto it = std::find_if(s.systems.begin(), s.systems.end(), [&](const auto& p) { return p.second->Order() > order; });
  s.systems.insert(it, {slot, std::move(system)});
}

void Runtime::SetInputSource(InputSource* source) { State().input = source; }

void Runtime::Fail(std::string message) {
  auto& s = State();
  if (s.failure) return;
  Debug::LogError(message);
  s.failure = std::move(message);
}

const std::optional<std::string>& Runtime::Failure() { return State().failure; }
bool Runtime::QuitRequested() { return State().quit || Application::IsQuitRequested(); }
const std::vector<Behaviour*>& Runtime::RunningBehaviours() { return State().running; }
Scene& Runtime::ActiveScene() { return *State().active; }
Scene& Runtime::PersistentScene() { return *State().persistent; }
int64_t Runtime::LiveObjectCount() { return State().liveObjects; }

}  // namespace engine
