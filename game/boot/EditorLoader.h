#pragma once

#include "game/core/TAKBehaviour.h"

// Takes the boot loader's place in a level scene started on its own (development, tests): it makes
// the hub and loads the state components without the start-up states, shows the transition
// screen covering at once and uncovers the scene 0.5 s after its first frame. It runs before the
// scene's own components, so they find the state components loaded on their first frame.
class EditorLoader : public TAK::Common::TAKBehaviour {
 public:
  static constexpr float kUncoverDelay = 0.5f;

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAfterStart();
};
