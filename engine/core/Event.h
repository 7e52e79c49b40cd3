#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// Ordered multicast list. A raise calls the handlers that were on the list when it began, in the
// order they were added; adding or removing during a raise takes effect from the next raise.
//
// The list is shared with the raises running over it: a raise holds it and walks it in place, and
// a change made while one is running writes a fresh copy instead. So raising never allocates; only
// a change in the middle of a raise pays for a copy.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler handler) { Writable().push_back(std::move(handler)); }
  template <class C>
  void Add(C* target, void (C::*method)(Args...)) { Add(Handler(target, method)); }

  // Removes the last matching handler; removing one that is not there is harmless.
  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (it == handlers_->rend()) return;
    const auto index = std::distance(handlers_->begin(), std::next(it).base());
    std::vector<Handler>& list = Writable();
    list.erase(list.begin() + index);
  }
  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) { Remove(Handler(target, method)); }

  void Raise(Args... args) const {
    if (!handlers_ || handlers_->empty()) return;
    const std::shared_ptr<const std::vector<Handler>> held = handlers_;
    for (const Handler& h : *held) h(args...);
  }

  bool Contains(const Handler& handler) const {
    return handlers_ && std::find(handlers_->begin(), handlers_->end(), handler) != handlers_->end();
  }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() {
    if (handlers_) Writable().clear();
  }

 private:
  // The list to change: this one when nobody else holds it, else a private copy that replaces it.
  std::vector<Handler>& Writable() {
    if (!handlers_) {
      handlers_ = std::make_shared<std::vector<Handler>>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
    }
    return *handlers_;
  }

  std::shared_ptr<std::vector<Handler>> handlers_;
};

}  // namespace engine
