#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// Ordered multicast list. A raise calls the handlers that were on the list when it began, in the
// order they were added; adding or removing during a raise takes effect from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  template <class C>
  void Add(C* target, void (C::*method)(Args...)) { Add(Handler(target, method)); }

  // Removes the last matching handler; removing one that is not there is harmless.
  void Remove(const Handler& handler) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }
  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) { Remove(Handler(target, method)); }

  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h(args...);
  }

  bool Contains(const Handler& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
  }
  std::size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
