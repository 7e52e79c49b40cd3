/*
 * Drives the transition screen's animator: Show and Hide store what should happen at the end of
 * their animation and start it, and the relay's completion event then runs the stored step.
 */
#include "game/boot/SceneLoaderObject.h"

#include <utility>

#include "engine/animation/Animator.h"

void SceneLoaderObject::Show(TAK::Action onComplete) {
  _onComplete = [this, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    Play("ShowStatic");
  };
  Play("Show");
}

void SceneLoaderObject::Hide(TAK::Action onComplete) {
  _onComplete = std::move(onComplete);
  Play("Hide");
}

void SceneLoaderObject::Start() {
  if (animStopAction) animStopAction->OnAnimComplete.Add(this, &SceneLoaderObject::OnComplete);
}

void SceneLoaderObject::OnDestroy() {
  if (animStopAction) animStopAction->OnAnimComplete.Remove(this, &SceneLoaderObject::OnComplete);
}

void SceneLoaderObject::OnComplete() {
  // Emptied before the call, so a callback that itself starts Show or Hide keeps the new
  // completion it stores.
  TAK::Action pending = std::move(_onComplete);
  _onComplete = nullptr;
  if (pending) pending();
}

void SceneLoaderObject::Play(const char* state) {
  if (animator) animator->Play(state);
}
