#pragma once

// The runtime's private state, shared by the files that implement the object lifecycle.

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"

namespace engine {

class Behaviour;
class GameObject;

struct RoutineEntry {
  uint64_t id = 0;
  Routine::Handle handle;
  const Behaviour* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  bool running = false;
  bool stopped = false;
};

struct PendingDestroy {
  Object* object = nullptr;
  std::shared_ptr<LifeToken> life;
  double due = 0.0;
};

struct PendingStart {
  Behaviour* behaviour = nullptr;
  std::shared_ptr<LifeToken> life;
};

// One behaviour in a per-hook list, its life token beside it so the alive check needs no load
// through the behaviour.
struct HookEntry {
  Behaviour* behaviour = nullptr;
  const LifeToken* life = nullptr;
};

enum HookKind { kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookOnGUI, kHookKinds };

// A pending Start with the order it runs in: (execution order, creation). Plain data, so sorting
// thousands of them after a scene load moves no shared pointers; the batch keeps them alive.
struct KeyedStart {
  int order = 0;
  uint64_t seq = 0;
  Behaviour* behaviour = nullptr;
  const LifeToken* life = nullptr;
};

// The lists a frame's Start pass works in, kept so that their room is reused.
struct StartScratch {
  std::vector<PendingStart> batch;
  std::vector<KeyedStart> keyed;
  std::vector<Behaviour*> started;
  std::vector<Behaviour*> running;
  std::vector<HookEntry> fresh;
  std::vector<HookEntry> merged;
};

// The lists a destroy works in, kept so that destroying objects during play allocates nothing.
// A destroy that starts while another is in progress uses lists of its own.
struct DestroyScratch {
  std::vector<GameObject*> seen;
  std::vector<GameObject*> tree;
  std::vector<Behaviour*> fresh;
  std::vector<GameObject*> freed;
  bool busy = false;
};

struct RuntimeState {
  std::vector<std::unique_ptr<Scene>> scenes;  // active, persistent, then scenes being loaded
  Scene* active = nullptr;
  Scene* persistent = nullptr;

  std::vector<Behaviour*> running;  // started, sorted by (execution order, creation)
  // Subsequences of `running`: the behaviours that (as far as is known) override each hook.
  std::vector<HookEntry> hooks[kHookKinds];
  std::vector<PendingStart> pendingStarts;
  StartScratch startScratch;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  uint64_t nextRoutineId = 1;
  std::vector<PendingDestroy> destroys;
  std::vector<PendingDestroy> destroysDue;  // a round's, kept for its room
  DestroyScratch destroyScratch;
  std::vector<std::pair<size_t, std::unique_ptr<EngineSystem>>> systems;  // by Order(): slot, system
  std::vector<EngineSystem*> systemBySlot;  // what FindSystem reads; null where none is made

  InputSource* input = nullptr;
  std::vector<InputEvent> events;

  std::vector<Scene*> buildStack;
  std::vector<GameObject*> childWalk;  // the activation walks' snapshots of children, kept for room
  uint64_t nextId = 1;
  uint64_t nextSeq = 1;
  std::optional<std::string> failure;
  bool quit = false;
  int walking = 0;  // frames and resets in progress: the world must not be freed under them
  double accumulator = 0.0;
  int64_t liveObjects = 0;
};

// The state, made on first use; after a reset, with fresh empty scenes. Called all over the
// frame: the usual case is one load and one test.
RuntimeState& StateWithScenes();
inline std::atomic<RuntimeState*> theState{nullptr};
inline RuntimeState& State() {
  RuntimeState* s = theState.load(std::memory_order_acquire);
  if (s && s->active) [[likely]] return *s;
  return StateWithScenes();
}

// Marks the world as walked (a frame or a reset in progress) for the length of a scope.
struct Walking {
  Walking() { ++State().walking; }
  ~Walking() { --State().walking; }
  Walking(const Walking&) = delete;
  Walking& operator=(const Walking&) = delete;
};

// Frees a stopped routine's frame, unless it is the one running now (it then goes when its step
// returns).
void FreeIfIdle(RoutineEntry& r);

}  // namespace engine
