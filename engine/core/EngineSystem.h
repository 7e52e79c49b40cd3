#pragma once

namespace engine {

// A subsystem that the frame loop drives at fixed points of the frame (physics, animation,
// tweens, drawing, ...). Systems are made on first use through Runtime::GetSystem<T>() and live
// until Runtime::Reset().
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Frame step 1, after input is sampled.
  virtual void OnInput() {}
  // Frame step 3, once per fixed step, after every FixedUpdate.
  virtual void OnFixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  // Frame step 6: animators and tweens advance and fire their callbacks.
  virtual void OnAnimate(float deltaTime, float unscaledDeltaTime) { (void)deltaTime; (void)unscaledDeltaTime; }
  // Frame step 9: drawing, then the immediate-mode GUI pass; every behaviour's OnGUI runs
  // between BeginGui and EndGui.
  virtual void OnDraw() {}
  virtual void BeginGui() {}
  virtual void EndGui() {}
  // Lower first, among the systems of one step.
  virtual int Order() const { return 0; }
};

}  // namespace engine
