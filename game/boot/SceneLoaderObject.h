#pragma once

#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/AnimStopAction.h"
#include "game/core/TAKBehaviour.h"

namespace engine {
class Animator;
}

// The transition screen: "Show" covers the screen, then "ShowStatic" holds it covered; "Hide"
// uncovers it. The ends of "Show" and "Hide" arrive through the relay's OnAnimComplete; each Show
// or Hide completes exactly once.
class SceneLoaderObject : public TAK::Common::TAKBehaviour {
 public:
  // Authored on the screen's template.
  engine::Ref<engine::Animator> animator;
  engine::Ref<TAK::Common::AnimStopAction> animStopAction;

  // Plays "Show"; at its end `onComplete` (if given) runs, then "ShowStatic" plays.
  void Show(TAK::Action onComplete);
  // Plays "Hide"; at its end `onComplete` (if given) runs.
  void Hide(TAK::Action onComplete);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnComplete();
  void Play(const char* state);

  TAK::Action _onComplete;
};
