/*
 * Turns registered names into live scenes in two stages: Build runs a name's builder into a new
 * scene beside the active one, and Activate destroys the old scene's roots, swaps the scenes and
 * wakes the new objects. LoadScene runs both stages at once unless a frame, reset or activation is
 * in progress, when it queues the name. Asynchronous loads wait in a queue that ProcessLoads works
 * through in order.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/ResetList.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"

namespace engine {
namespace {

// The registered scenes; content registers them again after a reset.
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
};

std::map<std::string, SceneManager::Builder>& Registry() { return KeptUntilReset<SceneRegistry>().builders; }

struct LoadState {
  std::deque<std::shared_ptr<AsyncOperation>> pending;
  Event<Scene&> loaded;
  int activating = 0;
  std::deque<std::string> deferred;  // LoadScene calls made while an activation ran
};

LoadState& Loads() { return KeptUntilReset<LoadState>(); }

// False, with the error in the log, for a name the build does not have.
bool Known(const std::string& name) {
  if (Registry().count(name)) return true;
  Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the build");
  return false;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, b] : Registry()) names.push_back(name);
  return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  if (!Known(name)) {
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  Loads().pending.push_back(op);
  return op;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Known(name)) return false;
  // Inside a frame or an activation, callbacks are running on the world a load would free: the
  // load waits for step 8 of this frame, or for the activation to finish.
  if (State().walking > 0) {
    // The returned operation is dropped, as the queue holds its own reference; it activates in
    // turn, behind any held load.
    LoadSceneAsync(name);
    return true;
  }
  if (Loads().activating > 0) {
    Loads().deferred.push_back(name);
    return true;
  }
  Activate(Build(name));
  // A loop, not recursion: names deferred by these activations join the same queue. If activating
  // A asks for B and then C, B is activated first, then C.
  while (!Loads().deferred.empty()) {
    const std::string next = Loads().deferred.front();
    Loads().deferred.pop_front();
    Activate(Build(next));
  }
  return true;
}

Scene& SceneManager::GetActiveScene() { return Runtime::ActiveScene(); }
Event<Scene&>& SceneManager::SceneLoaded() { return Loads().loaded; }

Scene* SceneManager::Build(const std::string& name) {
  auto& s = State();
  s.scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = s.scenes.back().get();
  Runtime::BeginBuild(scene);
  // Indexing the map would insert an empty builder for an unknown name, so callers check with
  // Known first.
  Guarded([&] { Registry()[name](); });
  Runtime::EndBuild();
  return scene;
}

void SceneManager::Activate(Scene* scene) {
  auto& s = State();
  struct Activating {
    Activating() { ++Loads().activating; }
    ~Activating() { --Loads().activating; }
  } const activating;
  Scene* old = s.active;
  std::vector<GameObject*> oldRoots;
  for (auto& r : old->roots_) oldRoots.push_back(r.get());
  for (GameObject* r : oldRoots) Runtime::DestroyNow(*r);
  s.active = scene;
  scene->loaded_ = true;
  // Freed only after active has moved on, so that State() never meets a pointer to a freed scene.
  std::erase_if(s.scenes, [old](const auto& p) { return p.get() == old; });
  // Waking one root can destroy a later one. The shared token outlives its object, so alive can be
  // read without touching freed memory.
  std::vector<std::shared_ptr<LifeToken>> lives;
  std::vector<GameObject*> roots;
  for (auto& r : scene->roots_) {
    roots.push_back(r.get());
    lives.push_back(r->Token());
  }
  for (size_t i = 0; i < roots.size(); ++i) {
    if (lives[i]->alive) Runtime::WakeTree(*roots[i]);
  }
  for (const Ref<GameObject>& kept : scene->wakeWithScene_) {
    if (kept) Runtime::WakeTree(*kept.Get());
  }
  scene->wakeWithScene_.clear();
  Guarded([&] { Loads().loaded.Raise(*scene); });
}

void SceneManager::ProcessLoads() {
  auto& pending = Loads().pending;
  while (!pending.empty()) {
    // A copy, because pop_front drops the queue's reference while the operation is still in use.
    std::shared_ptr<AsyncOperation> op = pending.front();
    // A held operation keeps its built scene between calls, so the builder runs once.
    if (!op->scene_) {
      op->scene_ = Build(op->name_);
      op->progress_ = 0.9f;
    }
    if (!op->allow_) return;  // held: later loads wait behind it
    pending.pop_front();
    Activate(op->scene_);
    op->scene_ = nullptr;
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

}  // namespace engine
