#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace engine {

// The listeners of a button's click: added, removed, or all removed at once, raised in order.
class ButtonClickedEvent {
 public:
  void AddListener(Delegate<> handler) { event_.Add(std::move(handler)); }
  template <class C>
  void AddListener(C* target, void (C::*method)()) { event_.Add(target, method); }
  // A callable; the returned delegate removes it again.
  Delegate<> AddListener(std::function<void()> fn) {
    // Only compared, never followed: a fresh number makes each callable its own identity.
    static std::uintptr_t next = 0;
    const auto* key = reinterpret_cast<const void*>(++next);
    Delegate<> d = Delegate<>::Keyed(key, std::move(fn));
    event_.Add(d);
    return d;
  }
  void RemoveListener(const Delegate<>& handler) { event_.Remove(handler); }
  template <class C>
  void RemoveListener(C* target, void (C::*method)()) { event_.Remove(target, method); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke() const { event_.Raise(); }
  std::size_t ListenerCount() const { return event_.Count(); }

 private:
  Event<> event_;
};

}  // namespace engine
