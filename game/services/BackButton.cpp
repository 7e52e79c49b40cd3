/*
 * Polls the back key on each core update and, on a press, runs the last entry of the escape stack.
 * The scene loader's two events raise and lower the flag that blocks this; a press made in between
 * is dropped, not queued.
 */
#include "game/services/BackButton.h"

#include "game/core/ISceneLoader.h"
#include "game/core/GameCore.h"
#include "platform/device/BackKey.h"

namespace TAK::Main {

BackButton::BackButton(Core::GameCore& core, SceneLoaderManager::ISceneLoader& sceneLoader)
    : core_(&core), sceneLoader_(&sceneLoader) {
  EscapeActions.clear();
  isTransition_ = false;
  core.OnUpdate.Add(this, &BackButton::OnUpdate);
  sceneLoader.OnSceneLoadStarted().Add(this, &BackButton::OnSceneLoadStarted);
  sceneLoader.OnSceneAnimationFinished().Add(this, &BackButton::OnSceneAnimationFinished);
}

BackButton::~BackButton() {
  // Undoes the constructor's subscriptions, so that no event calls into a destroyed object.
  if (core_) core_->OnUpdate.Remove(this, &BackButton::OnUpdate);
  if (sceneLoader_) {
    sceneLoader_->OnSceneLoadStarted().Remove(this, &BackButton::OnSceneLoadStarted);
    sceneLoader_->OnSceneAnimationFinished().Remove(this, &BackButton::OnSceneAnimationFinished);
  }
}

void BackButton::OnUpdate() {
  if (platform::BackKey::WasPressed()) Escape();
}

void BackButton::Escape() {
  if (isTransition_ || EscapeActions.empty()) return;
  const Action top = EscapeActions.back();  // the action may change the stack
  // An empty action on top swallows the press; the entry below it is not tried.
  if (top) top();
}

void BackButton::OnSceneLoadStarted(const std::string&) { isTransition_ = true; }
void BackButton::OnSceneAnimationFinished(const std::string&) { isTransition_ = false; }

}  // namespace TAK::Main
