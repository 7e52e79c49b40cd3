#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: name, active flag, layer, a Transform, components and child objects. It owns its
// components and children; its scene (or its parent) owns it.
class GameObject final : public Object {
 public:
  // Makes a new object under `parent`, or at the root of the scene being built (the active scene
  // outside of builders). TTransform lets UI objects carry a RectTransform.
  template <class TTransform = Transform>
  static GameObject* Create(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
  }
  // The first active object with this name in a loaded scene, or nullptr.
  static GameObject* Find(std::string_view name);
  // Moves the object's root into the persistent scene, which no scene load unloads.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  GameObject* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
  Scene* GetScene() const;
  // Object names from the root, joined with '/'.
  std::string Path() const;
  // The same, appended to `out`: a caller that keeps `out` reuses its room.
  void AppendPath(std::string& out) const;
  // PathEndsWith(Path(), path), read along the parent chain with no string built.
  bool PathEndsWith(std::string_view path) const;

  // Adds a component; on a live, active object its Awake and OnEnable run inside the call.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Behaviour* behaviour = nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>) behaviour = raw;
    Attach(std::move(component), behaviour);
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = CachedCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first from this object; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveChain()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // The same, appended to `out` (whose room a caller may keep from one call to the next).
  template <class T>
  void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    CollectInChildren(out, includeInactive);
  }
  // The same, inactive ones included, from the objects whose transforms are watched for `list`, or
  // have such ones below them (Transform::AddWatch), in the same order: what a system that watches
  // the transforms of its components needs after a move, without a walk over the rest.
  template <class T>
  void CollectComponentsInWatchedChildren(std::vector<T*>& out, MoveList list = MoveList::Simulation) const {
    if (!transform_->HasWatchedInSubtree(list)) return;
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectComponentsInWatchedChildren(out, list);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class SceneManager;

  GameObject(std::string name, std::unique_ptr<Transform> transform);
  static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  // `behaviour` is the component as a Behaviour, or nullptr when it is none.
  void Attach(std::unique_ptr<Component> component, Behaviour* behaviour);
  // The component as a Behaviour, or nullptr: told by the kind set when it was attached.
  static Behaviour* BehaviourOf(Component* c) {
    return c->kind_ == Kind::kBehaviour ? static_cast<Behaviour*>(c) : nullptr;
  }
  static bool IsGameObject(const Object* o) { return o->kind_ == Kind::kGameObject; }
  static bool IsTransform(const Object* o) { return o->kind_ == Kind::kTransform; }
  // Active flags up the parent chain, whether or not the object is still dormant (built by a
  // template or scene builder and not yet placed or activated).
  bool ActiveChain() const {
    RefreshChain();
    return chainActive_;
  }
  bool IsDormant() const {
    RefreshChain();
    return chainDormant_;
  }
  // Works out both chain flags again when an active flag, a dormancy or a parent changed since.
  void RefreshChain() const;
  // Every object's chain flags are out of date: an active flag, a dormancy or a parent changed.
  static void ChainChanged() { ++chainChanges_; }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveChain()) return;
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool dormant_ = false;
  bool destroying_ = false;  // taken in by a destroy in progress
  GameObject* parent_ = nullptr;
  // The chain flags as of the change count in chainSeen_.
  static inline uint64_t chainChanges_ = 1;
  mutable uint64_t chainSeen_ = 0;
  mutable bool chainActive_ = true;
  mutable bool chainDormant_ = false;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// Whether an object path ("Canvas/gdprWindow/submitButton") ends with `path` on whole names
// ("gdprWindow/submitButton" or "submitButton", not "Button").
bool PathEndsWith(std::string_view fullPath, std::string_view path);

// Shorthand used all over game code.
inline void Destroy(Object* object, float delay = 0.0f) { Object::Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { GameObject::DontDestroyOnLoad(object); }

}  // namespace engine
