#pragma once

#include <string>

#include "game/core/OnLoadSceneDelegate.h"

namespace TAK::Main::SceneLoaderManager {

// Scene changes behind the transition screen, and their phases for subscribers (Add and Remove
// on each event).
class ISceneLoader {
 public:
  virtual ~ISceneLoader() = default;
  // A load has been requested (the name passed to LoadScene).
  virtual OnLoadSceneEvent& OnSceneLoadStarted() = 0;
  // The engine has loaded and activated a scene (the engine's name for it).
  virtual OnLoadSceneEvent& OnSceneLoaded() = 0;
  // The transition screen has finished hiding: the new scene is uncovered.
  virtual OnLoadSceneEvent& OnSceneAnimationFinished() = 0;
  // The transition screen is about to hide.
  virtual OnLoadSceneEvent& OnSceneBeforeAnimation() = 0;
  // The scene that was active when the last LoadScene was called.
  virtual const std::string& PreviousSceneName() const = 0;
  virtual void LoadScene(const std::string& name) = 0;
};

}  // namespace TAK::Main::SceneLoaderManager
