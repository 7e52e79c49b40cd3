/*
 * Links a component to its owning object through a back pointer.
 */
#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object.
class Component : public Object {
 public:
  // Not for use in constructors: owner_ is null until GameObject takes the component in.
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace engine
