#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// The first component of type T on an active object of the loaded scenes (active scene first,
// then the persistent one), or nullptr.
template <class T>
T* FindObjectOfType() {
  for (Scene* scene : {&Runtime::ActiveScene(), &Runtime::PersistentScene()}) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (!root->ActiveInHierarchy()) continue;
      if (T* t = root->GetComponentInChildren<T>()) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (Scene* scene : {&Runtime::ActiveScene(), &Runtime::PersistentScene()}) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (!root->ActiveInHierarchy()) continue;
      auto found = root->GetComponentsInChildren<T>();
      out.insert(out.end(), found.begin(), found.end());
    }
  }
  return out;
}

}  // namespace engine
