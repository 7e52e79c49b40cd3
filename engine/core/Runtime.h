#pragma once

#include <memory>
#include <optional>
#include <string>
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class GameObject;
class InputSource;
class Object;
class Scene;
struct HookEntry;

// The world and its frame loop. One frame:
//  1 main-thread queue drained, input sampled, focus changes sent
//  2 pending Start calls
//  3 fixed steps (FixedUpdate, then physics) while the scaled-time accumulator holds a step
//  4 Update   5 routines whose wait is over   6 animators and tweens   7 LateUpdate
//  8 scene loading and activation   9 drawing, then OnGUI   10 deferred destroys
class Runtime {
 public:
  static void Frame(float unscaledDeltaTime);
  // Destroys every object and system, then puts back the state of every engine service through
  // the ResetList, the scene and template registries included (tests, shutdown).
  static void Reset();

  static void SetInputSource(InputSource* source);

  // Get-or-create of an engine system; it lives until Reset. Systems are looked up many times a
  // frame: each type has a slot number, so a look-up is an index, not a comparison of types.
  template <class S>
  static S& GetSystem() {
    if (EngineSystem* s = FindSystem(SystemSlot<S>())) return static_cast<S&>(*s);
    auto system = std::make_unique<S>();
    S& ref = *system;
    AddSystem(SystemSlot<S>(), std::move(system));
    return ref;
  }
  template <class S>
  static S* TryGetSystem() {
    return static_cast<S*>(FindSystem(SystemSlot<S>()));
  }

  // A run that cannot go on (a script click that found no button); the runner ends with it.
  static void Fail(std::string message);
  static const std::optional<std::string>& Failure();
  static bool QuitRequested();

  // Every started behaviour, in execution order (systems use it, e.g. for OnGUI).
  static const std::vector<Behaviour*>& RunningBehaviours();
  static Scene& ActiveScene();
  static Scene& PersistentScene();
  static int64_t LiveObjectCount();

 private:
  friend class Object;
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class SceneManager;
  friend class Resources;
  friend class Template;
  friend GameObject* Instantiate(const class Template&, class Transform*);
  friend GameObject* Instantiate(const class Template&, struct Vector3, struct Quaternion, class Transform*);

  template <class S>
  static size_t SystemSlot() {
    static const size_t slot = NewSystemSlot();
    return slot;
  }
  static size_t NewSystemSlot();
  static EngineSystem* FindSystem(size_t slot);
  static void AddSystem(size_t slot, std::unique_ptr<EngineSystem> system);

  // Lifecycle.
  static uint64_t NextId();
  static bool Building();
  static Scene* BuildTarget();
  static void BeginBuild(Scene* target);
  static void EndBuild();
  static void WakeTree(GameObject& root);  // clears dormancy and activates
  // A freshly built template is placed: it wakes unless a builder is still running.
  static void Place(GameObject& root) {
    if (!Building()) WakeTree(root);
  }
  static void ActivateTree(GameObject& root);
  static void DeactivateTree(GameObject& root);
  static void ActivateBehaviour(Behaviour& b);
  static void DeactivateBehaviour(Behaviour& b);
  static void ScheduleDestroy(Object* object, float delay);
  static void DestroyNow(GameObject& object);
  static void DestroyTree(GameObject& object, std::vector<GameObject*>& seen, std::vector<GameObject*>& tree,
                          std::vector<Behaviour*>& fresh, std::vector<GameObject*>& freed);
  static void DestroyComponentNow(Behaviour* b, Object& component);
  static void ProcessDestroys(bool all);

  // Routines.
  static Coroutine StartRoutine(Behaviour& owner, Routine routine);
  static void StopRoutine(uint64_t id);
  static void StopRoutinesOf(const Behaviour& owner);
  static void RunPendingStarts();
  template <class Hook>
  static void RunHook(int kind, Hook hook);
  template <class Before>
  static void MergeHookList(std::vector<HookEntry>& list, const std::vector<Behaviour*>& started, uint8_t lacks,
                            Before before);
  static void RunRoutines();
  static void SweepRoutines();
};

}  // namespace engine
