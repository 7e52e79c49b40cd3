#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

// A component with an enabled switch and the engine's callbacks. Lifecycle: Awake once when the
// object is first active; OnEnable/OnDisable as it becomes active and enabled or stops being so;
// Start once before its first FixedUpdate or Update; OnDestroy when destroyed after Awake.
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Behaviours of a lower order get Start, FixedUpdate, Update and LateUpdate first.
  virtual int ExecutionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame loop keeps one list per hook; the base versions tell it that a behaviour does not
  // override the hook, so it leaves that list after one call.
  virtual void FixedUpdate() { lacksHooks_ |= kLacksFixedUpdate; }
  virtual void Update() { lacksHooks_ |= kLacksUpdate; }
  virtual void LateUpdate() { lacksHooks_ |= kLacksLateUpdate; }
  virtual void OnGUI() { lacksHooks_ |= kLacksOnGUI; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }

  // Runs the routine up to its first wait inside this call. A routine ends with its owner's
  // destruction or deactivation. Starting one on an inactive object logs a warning and runs nothing.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  // Its destroy callbacks have run or are running: nothing will read it after this frame.
  bool IsBeingDestroyed() const { return destroying_; }

 private:
  friend class Runtime;
  friend class GameObject;
  static constexpr uint8_t kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4, kLacksOnGUI = 8;
  uint8_t lacksHooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;  // its destroy callbacks have run or are running
  uint64_t seq_ = 0;
};

}  // namespace engine
