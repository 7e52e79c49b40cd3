#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/core/CachedCast.h"
#include "engine/core/Object.h"

namespace engine {

// Weak handle to an object or component (or an interface a component implements). Tests false
// once its target is destroyed, so code never touches a dead object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

  explicit operator bool() const { return ptr_ && token_ && token_->alive; }
  T* Get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  template <class U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <class U>
  friend class Ref;

  void Reset(T* target) {
    ptr_ = target;
    if (!target) return;
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = CachedCast<const Object>(target);  // an interface: made per event, cast once per type
    }
    if (object) token_ = object->Token();
    else ptr_ = nullptr;
  }

  T* Checked() const {
    if (!*this) {
      std::fputs("fatal: use of a destroyed or empty Ref\n", stderr);
      std::abort();
    }
    return ptr_;
  }

  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
