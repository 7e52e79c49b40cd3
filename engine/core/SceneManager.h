#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene load in progress. While AllowSceneActivation() is false the new scene waits fully built
// and inactive.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  float Progress() const { return progress_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }
  const std::string& SceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  bool done_ = false;
  bool failed_ = false;
  bool allow_ = true;
  float progress_ = 0.0f;
  Scene* scene_ = nullptr;  // built, waiting for activation
};

// Named scenes and their loading. A builder makes the scene's root objects; activation destroys
// the old scene's objects (the persistent scene stays), wakes the new ones, then raises
// SceneLoaded. Start follows in the next frame.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();

  // Builds in step 8 of this frame and activates there once allowed. An unknown name logs an error
  // and gives a failed, finished operation.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds and activates at once (start-up, tests); false for an unknown name. Called from a
  // callback inside a frame it loads in step 8 of that frame; inside an activation, right after it.
  static bool LoadScene(const std::string& name);

  static Scene& GetActiveScene();
  static Event<Scene&>& SceneLoaded();

 private:
  friend class Runtime;
  static void ProcessLoads();
  static Scene* Build(const std::string& name);
  static void Activate(Scene* scene);
};

}  // namespace engine
