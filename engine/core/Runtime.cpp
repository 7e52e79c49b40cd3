#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MainThread.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

RuntimeState& State() {
  static RuntimeState* state = [] {
    auto* s = new RuntimeState();  // lives for the process; Reset empties it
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

namespace {

struct Walking {
  Walking() { ++State().walking; }
  ~Walking() { --State().walking; }
  Walking(const Walking&) = delete;
  Walking& operator=(const Walking&) = delete;
};

struct OrderKey {
  int order;
  uint64_t seq;
};

// A stopped routine's frame goes at once unless it is the one running now (it then goes when its
// step returns).
void FreeIfIdle(RoutineEntry& r) {
  if (r.stopped && !r.running && r.handle) {
    Routine::Destroy(r.handle);
    r.handle = {};
  }
}

template <class Hook>
void ForEachRunning(Hook hook) {
  auto& running = State().running;
  // Index loop: Start of new behaviours only inserts in step 2, never during these passes.
  for (size_t i = 0; i < running.size(); ++i) {
    Behaviour* b = running[i];
    if (b && b->IsAlive() && b->IsActiveAndEnabled()) Guarded([&] { hook(*b); });
  }
}

}  // namespace

// ---- objects ---------------------------------------------------------------------------------

Object::Object() : token_(std::make_shared<LifeToken>()), id_(Runtime::NextId()) {}
Object::~Object() { token_->alive = false; }
void Object::Destroy(Object* object, float delay) { Runtime::ScheduleDestroy(object, delay); }

uint64_t Runtime::NextId() { return State().nextId++; }
bool Runtime::Building() { return !State().buildStack.empty(); }
Scene* Runtime::BuildTarget() {
  auto& s = State();
  return s.buildStack.empty() ? s.active : s.buildStack.back();
}
void Runtime::BeginBuild(Scene* target) { State().buildStack.push_back(target ? target : BuildTarget()); }
void Runtime::EndBuild() {
  SKYSWING_ASSERT(!State().buildStack.empty(), "a build ended that was never begun");
  if (!State().buildStack.empty()) State().buildStack.pop_back();
}

void Runtime::ActivateBehaviour(Behaviour& b) {
  if (!b.IsAlive()) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    Guarded([&] { b.Awake(); });
  }
  if (!b.IsAlive() || !b.gameObject().ActiveInHierarchy() || !b.enabled_) return;
  if (!b.enableCalled_) {
    b.enableCalled_ = true;
    Guarded([&] { b.OnEnable(); });
  }
  if (b.enableCalled_ && !b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    State().pendingStarts.push_back({&b, b.Token()});
  }
}

void Runtime::DeactivateBehaviour(Behaviour& b) {
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  Guarded([&] { b.OnDisable(); });
}

namespace {

// A snapshot of the children: a callback that moves one away must not make its siblings shift
// past the walk. The caller skips those that left (their SetParent handled their activity).
std::vector<GameObject*> StayingChildren(const GameObject& root) {
  std::vector<GameObject*> out;
  out.reserve(root.ChildCount());
  for (int i = 0; i < root.ChildCount(); ++i) out.push_back(root.Child(i));
  return out;
}

}  // namespace

void Runtime::ActivateTree(GameObject& root) {
  if (!root.IsAlive() || !root.ActiveInHierarchy()) return;
  for (size_t i = 0; i < root.components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(root.components_[i].get())) ActivateBehaviour(*b);
    if (!root.IsAlive() || !root.ActiveInHierarchy()) return;
  }
  for (GameObject* child : StayingChildren(root)) {
    if (child->parent_ == &root) ActivateTree(*child);
  }
}

void Runtime::DeactivateTree(GameObject& root) {
  for (size_t i = 0; i < root.components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(root.components_[i].get())) {
      DeactivateBehaviour(*b);
      StopRoutinesOf(*b);
    }
  }
  for (GameObject* child : StayingChildren(root)) {
    if (child->parent_ == &root) DeactivateTree(*child);
  }
}

void Runtime::WakeTree(GameObject& root) {
  // Clears the dormancy of a placed template or an activated scene, then activates.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->dormant_ = false;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  ActivateTree(root);
}

// ---- destruction -----------------------------------------------------------------------------

void Runtime::ScheduleDestroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its object instead");
    return;
  }
  State().destroys.push_back({object, object->Token(), Time::NowExact() + static_cast<double>(std::max(delay, 0.0f))});
}

namespace {

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (int i = 0; i < root.ChildCount(); ++i) CollectTree(*root.Child(i), out);
}

// Drops dead entries from the lists the frame loop walks, before their memory goes.
void PurgeDead() {
  auto& s = State();
  std::erase_if(s.running, [](Behaviour* b) { return !b || !b->IsAlive(); });
  std::erase_if(s.pendingStarts, [](const PendingStart& p) { return !p.life->alive; });
  for (auto& r : s.routines) {
    if (!r->ownerLife->alive) r->stopped = true;
  }
}

}  // namespace

void Runtime::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  // OnDisable and OnDestroy may add components or children, or take objects into or out of the
  // tree: rounds go on until every behaviour that was in it has had its callbacks.
  std::vector<GameObject*> seen;
  std::vector<GameObject*> tree;
  for (;;) {
    tree.clear();
    CollectTree(object, tree);
    std::vector<Behaviour*> fresh;
    for (GameObject* o : tree) {
      if (!o->destroying_) {
        o->destroying_ = true;
        seen.push_back(o);
      }
      for (auto& c : o->components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->destroying_) {
          b->destroying_ = true;
          fresh.push_back(b);
        }
      }
    }
    if (fresh.empty()) break;
    for (Behaviour* b : fresh) {
      DeactivateBehaviour(*b);
      StopRoutinesOf(*b);
    }
    for (Behaviour* b : fresh) {
      StopRoutinesOf(*b);
      if (b->awoken_ && b->IsAlive()) Guarded([&] { b->OnDestroy(); });
    }
  }
  for (GameObject* o : seen) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  PurgeDead();
  for (auto& r : State().routines) FreeIfIdle(*r);
  // Free: the owner's list holds the only owning pointer. Objects a callback moved out of the tree
  // are freed where they went, unless they went under one another.
  auto underObject = [&](const GameObject* o) {
    for (; o; o = o->parent_) {
      if (o == &object) return true;
    }
    return false;
  };
  std::vector<GameObject*> freed;
  for (GameObject* o : seen) {
    if (o == &object || underObject(o)) continue;
    bool nested = false;
    for (const GameObject* p = o->parent_; p && !nested; p = p->parent_) nested = p->destroying_;
    if (!nested) freed.push_back(o);
  }
  freed.push_back(&object);
  for (GameObject* o : freed) {
    std::vector<std::unique_ptr<GameObject>>& owner = o->parent_ ? o->parent_->children_ : o->GetScene()->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == o; });
    if (it != owner.end()) owner.erase(it);
  }
}

void Runtime::DestroyComponentNow(Behaviour* b, Object& component) {
  auto* c = static_cast<Component*>(&component);
  GameObject& owner = c->gameObject();
  if (b) {
    DeactivateBehaviour(*b);
    StopRoutinesOf(*b);
    if (b->awoken_) Guarded([&] { b->OnDestroy(); });
  }
  c->MarkDead();
  PurgeDead();
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& p) { return p.get() == c; });
  if (it != owner.components_.end()) owner.components_.erase(it);
}

void Runtime::ProcessDestroys(bool all) {
  auto& s = State();
  // Handlers of OnDestroy may destroy more; loop until nothing due is left. A chain still going
  // after so many rounds feeds itself; in Release what is left waits for the next frame.
  constexpr int kRounds = 64;
  for (int round = 0;; ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : s.destroys) {
      if (!d.life->alive) continue;
      (all || d.due <= Time::NowExact() + 1e-9 ? due : later).push_back(d);
    }
    if (due.empty()) {
      s.destroys = std::move(later);
      return;
    }
    SKYSWING_ASSERT(round < kRounds, "destroys still due after " + std::to_string(kRounds) +
                                         " rounds: an OnDestroy keeps destroying what the one before made");
    if (round >= kRounds) return;
    s.destroys = std::move(later);
    for (auto& d : due) {
      if (!d.life->alive) continue;
      if (auto* go = dynamic_cast<GameObject*>(d.object)) {
        DestroyNow(*go);
      } else {
        DestroyComponentNow(dynamic_cast<Behaviour*>(d.object), *d.object);
      }
    }
  }
}

// ---- routines --------------------------------------------------------------------------------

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

Coroutine Behaviour::StartCoroutine(Routine routine) { return Runtime::StartRoutine(*this, std::move(routine)); }
void Behaviour::StopCoroutine(Coroutine handle) {
  if (handle) Runtime::StopRoutine(handle.id);
}
void Behaviour::StopAllCoroutines() { Runtime::StopRoutinesOf(*this); }

// ---- systems ---------------------------------------------------------------------------------

EngineSystem* Runtime::FindSystem(std::type_index type) {
  for (auto& [t, s] : State().systems) {
    if (t == type) return s.get();
  }
  return nullptr;
}

void Runtime::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  auto& systems = State().systems;
  const int order = system->Order();
  auto it = std::find_if(systems.begin(), systems.end(), [&](const auto& p) { return p.second->Order() > order; });
  systems.insert(it, {type, std::move(system)});
}

template <class F>
static void ForEachSystem(F f) {
  auto& systems = State().systems;
  for (size_t i = 0; i < systems.size(); ++i) Guarded([&] { f(*systems[i].second); });
}

// ---- frame -----------------------------------------------------------------------------------

void Runtime::RunPendingStarts() {
  auto& s = State();
  if (s.pendingStarts.empty()) return;
  std::vector<PendingStart> batch;
  batch.swap(s.pendingStarts);
  std::vector<std::pair<OrderKey, PendingStart>> keyed;
  keyed.reserve(batch.size());
  for (auto& p : batch) {
    if (p.life->alive) keyed.push_back({{p.behaviour->ExecutionOrder(), p.behaviour->seq_}, p});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first.order != b.first.order ? a.first.order < b.first.order : a.first.seq < b.first.seq;
  });
  // The batch is in execution order already: merged into the running list in one pass at the end,
  // so starting many behaviours at once stays linear.
  std::vector<Behaviour*> started;
  started.reserve(keyed.size());
  for (auto& [key, p] : keyed) {
    Behaviour* b = p.behaviour;
    if (!p.life->alive) continue;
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
  std::vector<Behaviour*> merged;
  merged.reserve(s.running.size() + started.size());
  std::merge(s.running.begin(), s.running.end(), started.begin(), started.end(), std::back_inserter(merged), before);
  s.running.swap(merged);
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
    ForEachRunning([](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& sys) { sys.OnFixedStep(static_cast<float>(step)); });
    Time::SetInFixedStep(false);
  }
  if (s.accumulator < 0.0) s.accumulator = 0.0;

  // 4-7.
  ForEachRunning([](Behaviour& b) { b.Update(); });
  RunRoutines();
  ForEachSystem([&](EngineSystem& sys) { sys.OnAnimate(dt, Time::UnscaledDeltaTime()); });
  ForEachRunning([](Behaviour& b) { b.LateUpdate(); });

  // 8. Scenes.
  SceneManager::ProcessLoads();

  // 9. Drawing and the immediate-mode pass.
  ForEachSystem([](EngineSystem& sys) { sys.OnDraw(); });
  ForEachSystem([](EngineSystem& sys) { sys.BeginGui(); });
  ForEachRunning([](Behaviour& b) { b.OnGUI(); });
  ForEachSystem([](EngineSystem& sys) { sys.EndGui(); });

  // 10. Deferred destroys.
  ProcessDestroys(false);
}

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
