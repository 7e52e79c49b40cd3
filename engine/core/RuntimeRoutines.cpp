// Routines: a started routine runs up to its first wait inside StartCoroutine; the others resume in
// step 5 of the frame, in the order they were started. A routine ends with its owner's destruction
// or deactivation. A stopped routine's frame is freed at once, unless it is the one running (then
// when its step returns); an exception ends the routine and is logged.

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"

namespace engine {

void FreeIfIdle(RoutineEntry& r) {
  if (r.stopped && !r.running && r.handle) {
    Routine::Destroy(r.handle);
    r.handle = {};
  }
}

Coroutine Runtime::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.IsAlive() || !owner.gameObject().ActiveInHierarchy()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                      owner.gameObject().Name() + "' is inactive");
    Routine::Destroy(h);
    return {};
  }
  auto& s = State();
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry* e = entry.get();
  e->id = s.nextRoutineId++;
  e->handle = h;
  e->owner = &owner;
  e->ownerLife = owner.Token();
  s.routines.push_back(std::move(entry));
  e->running = true;
  h.resume();
  e->running = false;
  if (h.done()) {
    if (h.promise().error) Guarded([&] { std::rethrow_exception(h.promise().error); });
    e->stopped = true;
  }
  const uint64_t id = e->id;
  FreeIfIdle(*e);
  return {id};
}

void Runtime::StopRoutine(uint64_t id) {
  for (auto& r : State().routines) {
    if (r->id != id) continue;
    r->stopped = true;
    FreeIfIdle(*r);
    return;
  }
}

void Runtime::StopRoutinesOf(const Behaviour& owner) {
  for (auto& r : State().routines) {
    if (r->owner != &owner || r->stopped) continue;
    r->stopped = true;
    FreeIfIdle(*r);
  }
}

void Runtime::RunRoutines() {
  auto& routines = State().routines;
  for (size_t i = 0; i < routines.size(); ++i) {
    RoutineEntry* e = routines[i].get();
    if (e->stopped || !e->handle) continue;
    if (!e->ownerLife->alive) {
      e->stopped = true;
    } else {
      e->running = true;
      const bool done = Routine::Advance(e->handle);
      e->running = false;
      if (done) {
        if (e->handle.promise().error) Guarded([&] { std::rethrow_exception(e->handle.promise().error); });
        e->stopped = true;
      }
    }
    FreeIfIdle(*e);
  }
  SweepRoutines();
}

void Runtime::SweepRoutines() {
  std::erase_if(State().routines, [](const auto& r) { return !r->handle && !r->running; });
}

}  // namespace engine
