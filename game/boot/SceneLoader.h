#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/ISceneLoader.h"
#include "game/core/TAKBehaviour.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Scene;
}  // namespace engine

class SceneLoaderObject;

namespace TAK::Main::SceneLoaderManager {

// The one scene loader, on the hub's object. A transition covers the screen ("Show"), lets the
// new scene activate 0.1 s after the screen is fully shown, raises OnSceneLoaded, and 0.1 s later
// uncovers it ("Hide"). All waits are game time.
class SceneLoader : public Common::TAKBehaviour, public ISceneLoader {
 public:
  static constexpr const char* kScreenTemplatePath = "TAK/SceneLoaderPrefab";
  static constexpr float MINIMAL_LOADING_DURATION = 0.1f;

  // The scene loader, or nullptr while there is none.
  static ISceneLoader* Instance() { return instance_.Get(); }
  // The name of the engine's active scene.
  static std::string CurrentSceneName();

  OnLoadSceneEvent& OnSceneLoadStarted() override { return onSceneLoadStarted_; }
  OnLoadSceneEvent& OnSceneLoaded() override { return onSceneLoaded_; }
  OnLoadSceneEvent& OnSceneAnimationFinished() override { return onSceneAnimationFinished_; }
  OnLoadSceneEvent& OnSceneBeforeAnimation() override { return onSceneBeforeAnimation_; }
  const std::string& PreviousSceneName() const override { return previousSceneName_; }

  // One transition at a time: a request while one runs is ignored with a warning, and a scene the
  // build does not contain is an error that starts no transition.
  void LoadScene(const std::string& name) override;

  // Makes a new transition screen (replacing one still held), kept across scene loads.
  void InstantiateScreen();
  // Hides the screen, raising OnSceneBeforeAnimation and then OnSceneAnimationFinished with the
  // name being loaded (empty without a load). Without a load or a screen there is nothing to
  // uncover.
  void EndLoading();

  // The transition screen of the running transition, or an empty Ref.
  const engine::Ref<engine::GameObject>& ScreenInstance() const { return screenInstance_; }
  // The scene being loaded; empty between loads.
  const std::string& LoadingSceneName() const { return _loadingSceneName; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void StartLoading();
  void FinishLoading();
  void AfterSceneLoaded(engine::Scene& scene);
  SceneLoaderObject* FindScreenObject() const;

  static engine::Ref<ISceneLoader> instance_;

  std::string previousSceneName_;
  std::shared_ptr<engine::AsyncOperation> _asyncOperation;
  std::string _loadingSceneName;
  engine::Ref<engine::GameObject> screenInstance_;
  OnLoadSceneEvent onSceneLoadStarted_;
  OnLoadSceneEvent onSceneLoaded_;
  OnLoadSceneEvent onSceneAnimationFinished_;
  OnLoadSceneEvent onSceneBeforeAnimation_;
};

}  // namespace TAK::Main::SceneLoaderManager
