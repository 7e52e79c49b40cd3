/*
 * Builds and holds the tree of scene objects: scenes own roots, parents own children, and objects
 * own components. Activity is worked out lazily: a changed flag bumps one shared counter, and an
 * object recomputes its cached chain flags when next asked. Objects made while Runtime is building
 * are dormant and count as inactive, so attaching a behaviour to them does not activate it.
 * Activation and deactivation themselves are left to Runtime.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  // Taken before the move below; the transform stays at the same address once components_ owns it.
  transform_ = transform.get();
  transform->owner_ = this;
  transform->kind_ = Kind::kTransform;
  kind_ = Kind::kGameObject;
  // Room for the transform and the usual few components in one allocation, not three.
  components_.reserve(4);
  components_.push_back(std::move(transform));
  State().liveObjects++;
}

GameObject::~GameObject() {
  // Children first, then components, the Transform last: a component may still look at its
  // children and its transform while going.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
  State().liveObjects--;
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), std::move(transform)));
  GameObject* raw = object.get();
  raw->dormant_ = Runtime::Building();
  if (parent) {
    raw->parent_ = &parent->gameObject();
    parent->gameObject().children_.push_back(std::move(object));
  } else {
    Scene* scene = Runtime::BuildTarget();
    // Only roots store a scene; a child's scene_ stays null and GetScene climbs to the root.
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(object));
  }
  return raw;
}

// An object is active only if it and all its ancestors are, but dormant if any one of them is. The
// parent is refreshed first, so the climb stops at the first ancestor whose chainSeen_ is already
// current. chainSeen_ starts at 0 and the counter at 1, so the first query computes.
void GameObject::RefreshChain() const {
  if (chainSeen_ == chainChanges_) return;
  if (parent_) {
    parent_->RefreshChain();
    chainActive_ = activeSelf_ && parent_->chainActive_;
    chainDormant_ = dormant_ || parent_->chainDormant_;
  } else {
    chainActive_ = activeSelf_;
    chainDormant_ = dormant_;
  }
  chainSeen_ = chainChanges_;
}

bool GameObject::ActiveInHierarchy() const { return IsAlive() && ActiveChain() && !IsDormant(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  // Must sit between the two reads: without it the second would return the cached flags, and
  // neither Runtime call would be made.
  ChainChanged();
  const bool now = ActiveInHierarchy();
  if (!was && now) Runtime::ActivateTree(*this);
  else if (was && !now) Runtime::DeactivateTree(*this);
}

Scene* GameObject::GetScene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

bool PathEndsWith(std::string_view fullPath, std::string_view path) {
  if (path.empty() || path.size() > fullPath.size()) return false;
  if (fullPath.substr(fullPath.size() - path.size()) != path) return false;
  // For "a/submitButton", the path "Button" fails here because 't', not '/', comes before the
  // match.
  return fullPath.size() == path.size() || fullPath[fullPath.size() - path.size() - 1] == '/';
}

std::string GameObject::Path() const {
  std::string path;
  AppendPath(path);
  return path;
}

void GameObject::AppendPath(std::string& out) const {
  if (parent_) {
    parent_->AppendPath(out);
    out += '/';
  }
  out += name_;
}

bool GameObject::PathEndsWith(std::string_view path) const {
  if (path.empty()) return false;
  size_t left = path.size();  // characters of `path` still to match, from its end
  // Example: "b/c" asked of c under b. The name c uses up the last character, the '/' is matched
  // on stepping to the parent, then b brings left to 0.
  for (const GameObject* o = this; o; o = o->parent_) {
    const std::string& name = o->name_;
    for (size_t i = name.size(); i-- > 0;) {
      if (left == 0) return name[i] == '/';  // matched up to a character of the full path
      if (name[i] != path[--left]) return false;
    }
    if (!o->parent_) return left == 0;
    if (left == 0) return true;  // matched up to the '/' before this name
    if (path[--left] != '/') return false;
  }
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component, Behaviour* b) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (b) {
    raw->kind_ = Kind::kBehaviour;
    b->seq_ = State().nextSeq++;
    // On a live, active object this happens before AddComponent returns, so owner_, kind_ and seq_
    // are set first.
    if (ActiveInHierarchy()) Runtime::ActivateBehaviour(*b);
  }
}

GameObject* GameObject::Find(std::string_view name) {
  auto& s = State();
  std::vector<GameObject*> stack;
  for (Scene* scene : {s.active, s.persistent}) {
    // Pushed in reverse so that the stack pops roots, and children below, in list order.
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skips the whole subtree, since its children are never pushed.
      if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
      if (o->name_ == name) return o;
      for (auto c = o->children_.rbegin(); c != o->children_.rend(); ++c) stack.push_back(c->get());
    }
  }
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root != object) Debug::LogWarning("DontDestroyOnLoad applies to root objects; keeping the root of " + object->Name());
  Scene* from = root->scene_;
  Scene* to = State().persistent;
  if (from == to) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  // Ownership is taken out first; erasing a slot that still held the object would destroy it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from->roots_.erase(it);
  root->scene_ = to;
  to->roots_.push_back(std::move(owned));
  // Sent from a scene still being built: it wakes with that scene, not never.
  if (root->dormant_ && !from->loaded_) from->wakeWithScene_.push_back(Ref<GameObject>(root));
}

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  GetRootGameObjects(out);
  return out;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& into) const {
  into.clear();
  for (const auto& r : roots_) {
    // A destroyed root may still be in the list, so it is filtered out here.
    if (r->IsAlive()) into.push_back(r.get());
  }
}

Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
