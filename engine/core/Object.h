#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared with every Ref to an object; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of scene objects and components: identity and liveness.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  uint64_t InstanceId() const { return id_; }

  // Destroys a scene object or a component at the end of the frame, or once `delay` seconds of
  // game time have passed. Destroying twice, or a dead object, is harmless.
  static void Destroy(Object* object, float delay = 0.0f);

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  friend class Runtime;
  friend class GameObject;
  // What the object is, set where it is made or attached, so the lifecycle tells scene objects,
  // transforms and behaviours apart without a cast.
  enum class Kind : uint8_t { kOther, kGameObject, kTransform, kBehaviour };
  std::shared_ptr<LifeToken> token_;
  uint64_t id_;
  Kind kind_ = Kind::kOther;
};

}  // namespace engine
