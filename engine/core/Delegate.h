#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/CachedCast.h"
#include "engine/core/Object.h"

namespace engine {

// A callback bound to an object and one of its member functions. Two delegates are equal when both
// the object and the member function match, so an event can take off exactly what was put on.
// A delegate bound to an engine object does nothing once that object is destroyed.
template <class... Args>
class Delegate {
 public:
  template <class C>
  Delegate(C* target, void (C::*method)(Args...)) : target_(target), type_(&typeid(C)) {
    static_assert(sizeof(method) <= sizeof(key_), "member function pointer too large");
    std::memcpy(key_, &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, C>) {
      life_ = target->Token();
    } else if constexpr (std::is_polymorphic_v<C>) {
      // An interface of a component: it follows that component's life.
      if (const auto* object = CachedCast<const Object>(target)) life_ = object->Token();
    }
    call_ = [target, method](Args... args) { (target->*method)(args...); };
  }

  // A free function; equal to another delegate of the same function.
  explicit Delegate(void (*function)(Args...)) : type_(&typeid(void)) {
    std::memcpy(key_, &function, sizeof(function));
    call_ = [function](Args... args) { function(args...); };
  }

  // A callable with an explicit identity `key` (for example the owner's address), so it can be
  // removed again with a delegate made from the same key.
  static Delegate Keyed(const void* key, std::function<void(Args...)> fn) {
    Delegate d;
    d.target_ = key;
    d.type_ = &typeid(std::function<void(Args...)>);
    d.call_ = std::move(fn);
    return d;
  }

  void operator()(Args... args) const {
    if (life_ && !life_->alive) return;
    call_(args...);
  }

  bool operator==(const Delegate& o) const {
    return target_ == o.target_ && *type_ == *o.type_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0;
  }

 private:
  Delegate() = default;

  const void* target_ = nullptr;
  const std::type_info* type_ = &typeid(void);
  unsigned char key_[2 * sizeof(void*)] = {};
  std::shared_ptr<LifeToken> life_;
  std::function<void(Args...)> call_;
};

}  // namespace engine
