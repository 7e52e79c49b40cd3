/*
 * Changes scenes behind a covering screen. LoadScene starts the load with activation held back and
 * shows the screen; once that covers, StartLoading lets the scene in after a minimal delay. The
 * loaded event leads, after the same delay, to EndLoading, which hides the screen, and
 * FinishLoading then clears the state.
 */
#include "game/boot/SceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/boot/SceneLoaderObject.h"

namespace TAK::Main::SceneLoaderManager {

engine::Ref<ISceneLoader> SceneLoader::instance_;

std::string SceneLoader::CurrentSceneName() { return engine::SceneManager::GetActiveScene().Name(); }

void SceneLoader::Awake() {
  instance_ = engine::Ref<ISceneLoader>(this);
  engine::DontDestroyOnLoad(&gameObject());
  engine::SceneManager::SceneLoaded().Add(this, &SceneLoader::AfterSceneLoaded);
}

void SceneLoader::OnDestroy() { engine::SceneManager::SceneLoaded().Remove(this, &SceneLoader::AfterSceneLoaded); }

void SceneLoader::LoadScene(const std::string& name) {
  // Either one marks a transition: a screen made through InstantiateScreen alone, with no load
  // behind it, also blocks a new one until it is finished.
  if (_asyncOperation || screenInstance_) {
    engine::Debug::LogWarning("SceneLoader: a transition is running; the load of '" + name + "' is ignored");
    return;
  }
  if (!engine::SceneManager::HasScene(name)) {
    engine::Debug::LogError("SceneLoader: scene '" + name + "' is not in the build");
    return;
  }
  previousSceneName_ = CurrentSceneName();
  _loadingSceneName = name;
  _asyncOperation = engine::SceneManager::LoadSceneAsync(name);
  // Held back until the screen covers, or the new scene could appear in full view.
  _asyncOperation->SetAllowSceneActivation(false);
  onSceneLoadStarted_.Raise(name);

  InstantiateScreen();
  engine::Ref<SceneLoader> self(this);
  auto covered = [self] {
    if (self) self->StartLoading();
  };
  if (SceneLoaderObject* screen = FindScreenObject()) {
    screen->Show(covered);
  } else {
    // With no screen object nobody would call back and the load would stay held, so the step is
    // taken at once.
    covered();
  }
}

void SceneLoader::InstantiateScreen() {
  if (screenInstance_) engine::Destroy(screenInstance_.Get());
  screenInstance_ = engine::Instantiate(engine::Resources::LoadTemplate(kScreenTemplatePath));
  // The screen must outlive the old scene, as it is hidden only after the new one has loaded.
  if (screenInstance_) engine::DontDestroyOnLoad(screenInstance_.Get());
}

void SceneLoader::StartLoading() {
  DoAfterDelay(MINIMAL_LOADING_DURATION, [this] {
    if (_asyncOperation) _asyncOperation->SetAllowSceneActivation(true);
  });
}

void SceneLoader::AfterSceneLoaded(engine::Scene& scene) {
  onSceneLoaded_.Raise(scene.Name());
  DoAfterDelay(MINIMAL_LOADING_DURATION, [this] { EndLoading(); });
}

void SceneLoader::EndLoading() {
  // AfterSceneLoaded leads here for scenes not opened through LoadScene too; with neither a load
  // nor a screen there is nothing to end.
  if (!_asyncOperation && !screenInstance_) return;
  onSceneBeforeAnimation_.Raise(_loadingSceneName);
  engine::Ref<SceneLoader> self(this);
  auto uncovered = [self] {
    if (self) self->FinishLoading();
  };
  if (SceneLoaderObject* screen = FindScreenObject()) {
    screen->Hide(uncovered);
  } else {
    uncovered();
  }
}

void SceneLoader::FinishLoading() {
  // The transition is over before subscribers hear of it, so one of them may start the next.
  const std::string loaded = std::move(_loadingSceneName);
  // A moved-from string may still hold text, so it is emptied explicitly.
  _loadingSceneName.clear();
  _asyncOperation.reset();
  engine::Ref<engine::GameObject> screen = std::move(screenInstance_);
  screenInstance_ = nullptr;
  onSceneAnimationFinished_.Raise(loaded);
  // The old screen is held in a local, so a subscriber that starts the next transition gets its
  // own and this destroys only the old one.
  if (screen) engine::Destroy(screen.Get());
}

SceneLoaderObject* SceneLoader::FindScreenObject() const {
  if (!screenInstance_) return nullptr;
  SceneLoaderObject* screen = screenInstance_->GetComponentInChildren<SceneLoaderObject>(true);
  if (!screen) engine::Debug::LogError(std::string("SceneLoader: the template ") + kScreenTemplatePath + " has no SceneLoaderObject");
  return screen;
}

}  // namespace TAK::Main::SceneLoaderManager
