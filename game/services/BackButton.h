#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Action.h"

namespace TAK::Main::Core {
class GameCore;
}
namespace TAK::Main::SceneLoaderManager {
class ISceneLoader;
}

namespace TAK::Main {

// The back key (Escape on the desktop, the back key on Android) as a stack of escape actions: a
// press runs the most recently added one, except while a scene transition is under way. Made by
// the hub after the scene loader, for the whole process.
class BackButton {
 public:
  BackButton(Core::GameCore& core, SceneLoaderManager::ISceneLoader& sceneLoader);
  ~BackButton();
  BackButton(const BackButton&) = delete;
  BackButton& operator=(const BackButton&) = delete;

  // The last one runs at a press and stays on the stack.
  std::vector<Action> EscapeActions;

  // From the start of a scene load until its transition has finished.
  bool IsTransition() const { return isTransition_; }

  // Runs the top action unless a transition is under way or the stack is empty.
  void Escape();

  void OnSceneLoadStarted(const std::string& sceneName);
  void OnSceneAnimationFinished(const std::string& sceneName);

 private:
  void OnUpdate();

  bool isTransition_ = false;
  engine::Ref<Core::GameCore> core_;
  engine::Ref<SceneLoaderManager::ISceneLoader> sceneLoader_;
};

}  // namespace TAK::Main
