#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
struct RuntimeState;
RuntimeState& State();

// A set of root objects that are loaded and unloaded together.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // The same into `into`, whose room is reused.
  void GetRootGameObjects(std::vector<GameObject*>& into) const;
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend RuntimeState& StateWithScenes();
  friend class Runtime;
  friend class SceneManager;
  std::string name_;
  bool loaded_ = false;  // built and activated
  std::vector<std::unique_ptr<GameObject>> roots_;
  // Objects its builder sent to the persistent scene; they wake when this scene activates.
  std::vector<Ref<GameObject>> wakeWithScene_;
};

}  // namespace engine
