// The frame loop, in the order the engine promises: input and focus, pending Start calls, fixed
// steps, Update, routines, animation, LateUpdate, scene loads, drawing and OnGUI, deferred
// destroys. Behaviours run in (execution order, creation) order; one that throws is logged and the
// frame goes on. The world is marked as walked for the length of a frame, so nothing frees it
// under a pass.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

template <class Hook>
void ForEachRunning(Hook hook) {
  auto& running = State().running;
  // Index loop: Start of new behaviours only inserts in step 2, never during these passes.
  for (size_t i = 0; i < running.size(); ++i) {
    Behaviour* b = running[i];
    if (b && b->IsAlive() && b->IsActiveAndEnabled()) Guarded([&] { hook(*b); });
  }
}

constexpr uint8_t kLacks[kHookKinds] = {1, 2, 4, 8};

}  // namespace

// The behaviours of one hook's list that are alive, active and enabled. One found not to override
// the hook leaves the list after the pass.
template <class Hook>
void Runtime::RunHook(int kind, Hook hook) {
  auto& list = State().hooks[kind];
  const uint8_t lacks = kLacks[kind];
  bool dropped = false;
  // Index loop: Start of new behaviours only inserts in step 2, never during these passes.
  for (size_t i = 0; i < list.size(); ++i) {
    const HookEntry e = list[i];
    if (!e.life->alive || !e.behaviour->IsActiveAndEnabled()) continue;
    Guarded([&] { hook(*e.behaviour); });
    if (e.behaviour->lacksHooks_ & lacks) dropped = true;
  }
  if (dropped) std::erase_if(list, [lacks](const HookEntry& e) { return e.life->alive && (e.behaviour->lacksHooks_ & lacks); });
}

namespace {

// Merges the sorted `fresh` into the sorted `list`, as std::merge would (of equals, the list's
// first). Only the part of the list after where the first fresh one goes is moved, so starting a
// few behaviours costs little however many run already.
template <class T, class Less>
void MergeInto(std::vector<T>& list, const std::vector<T>& fresh, std::vector<T>& tail, Less less) {
  if (fresh.empty()) return;
  const auto from = std::upper_bound(list.begin(), list.end(), fresh.front(), less);
  tail.assign(from, list.end());
  list.erase(from, list.end());
  std::merge(tail.begin(), tail.end(), fresh.begin(), fresh.end(), std::back_inserter(list), less);
  tail.clear();
}

template <class F>
void ForEachSystem(F f) {
  auto& systems = State().systems;
  for (size_t i = 0; i < systems.size(); ++i) Guarded([&] { f(*systems[i].second); });
}

}  // namespace

template <class Before>
void Runtime::MergeHookList(std::vector<HookEntry>& list, const std::vector<Behaviour*>& started, uint8_t lacks, Before before) {
  std::vector<HookEntry>& fresh = State().startScratch.fresh;
  fresh.clear();
  for (Behaviour* b : started) {
    if (!(b->lacksHooks_ & lacks)) fresh.push_back({b, b->Token().get()});
  }
  if (fresh.empty()) return;
  MergeInto(list, fresh, State().startScratch.merged,
            [&](const HookEntry& a, const HookEntry& b) { return before(a.behaviour, b.behaviour); });
  fresh.clear();
}

void Runtime::RunPendingStarts() {
  auto& s = State();
  if (s.pendingStarts.empty()) return;
  // Start may queue more for the next frame: the batch is taken whole first.
  StartScratch& scratch = s.startScratch;
  std::vector<PendingStart>& batch = scratch.batch;
  batch.clear();
  batch.swap(s.pendingStarts);
  std::vector<KeyedStart>& keyed = scratch.keyed;
  keyed.clear();
  for (auto& p : batch) {
    if (p.life->alive) keyed.push_back({p.behaviour->ExecutionOrder(), p.behaviour->seq_, p.behaviour, p.life.get()});
  }
  // Creation numbers are unique, so a plain sort gives the one order (and needs no buffer).
  std::sort(keyed.begin(), keyed.end(), [](const KeyedStart& a, const KeyedStart& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  // The batch is in execution order already: merged into the running list in one pass at the end,
  // so starting many behaviours at once stays linear.
  std::vector<Behaviour*>& started = scratch.started;
  started.clear();
  for (const KeyedStart& k : keyed) {
    Behaviour* b = k.behaviour;
    if (!k.life->alive) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->IsActiveAndEnabled()) continue;  // re-queued when it is enabled again
    b->started_ = true;
    started.push_back(b);
    Guarded([&] { b->Start(); });
  }
  auto before = [](Behaviour* a, Behaviour* b) {
    const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->seq_ < b->seq_;
  };
  std::erase_if(started, [](Behaviour* b) { return !b->IsAlive(); });
  MergeInto(s.running, started, scratch.running, before);
  for (int kind = 0; kind < kHookKinds; ++kind) MergeHookList(s.hooks[kind], started, kLacks[kind], before);
  keyed.clear();
  batch.clear();  // lets go of the life tokens
  started.clear();
}

void Runtime::Frame(float unscaledDeltaTime) {
  auto& s = State();
  const Walking walking;
  const float dt = Time::BeginFrame(unscaledDeltaTime);

  // 1. Work from other threads, input, focus.
  MainThread::Drain();
  s.events.clear();
  if (s.input) s.input->Poll(Time::UnscaledNow(), s.events);
  std::vector<bool> focusChanges;
  bool quit = false;
  std::string failure;
  Input::BeginFrame(s.events, Time::UnscaledNow(), focusChanges, quit, failure);
  if (quit) s.quit = true;
  if (!failure.empty()) Fail(failure);
  for (bool focused : focusChanges) {
    Application::SetFocused(focused);
    ForEachRunning([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
  }
  ForEachSystem([](EngineSystem& sys) { sys.OnInput(); });

  // 2. Start.
  RunPendingStarts();

  // 3. Fixed steps in scaled time.
  s.accumulator += dt;
  const double step = Time::FixedDeltaTime();
  while (s.accumulator >= step - 1e-7) {
    s.accumulator -= step;
    Time::SetInFixedStep(true);
    RunHook(kHookFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& sys) { sys.OnFixedStep(static_cast<float>(step)); });
    Time::SetInFixedStep(false);
  }
  if (s.accumulator < 0.0) s.accumulator = 0.0;

  // 4-7.
  RunHook(kHookUpdate, [](Behaviour& b) { b.Update(); });
  RunRoutines();
  ForEachSystem([&](EngineSystem& sys) { sys.OnAnimate(dt, Time::UnscaledDeltaTime()); });
  RunHook(kHookLateUpdate, [](Behaviour& b) { b.LateUpdate(); });

  // 8. Scenes.
  SceneManager::ProcessLoads();

  // 9. Drawing and the immediate-mode pass.
  ForEachSystem([](EngineSystem& sys) { sys.OnDraw(); });
  ForEachSystem([](EngineSystem& sys) { sys.BeginGui(); });
  RunHook(kHookOnGUI, [](Behaviour& b) { b.OnGUI(); });
  ForEachSystem([](EngineSystem& sys) { sys.EndGui(); });

  // 10. Deferred destroys.
  ProcessDestroys(false);
}

}  // namespace engine
