/*
 * Lets a test inspect what was logged while it ran. The constructor registers a handler that
 * appends to a list, the queries read that list, and one mutex guards both sides.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace platform::testing {

// Collects every log message while it lives, from any thread.
class LogCapture {
 public:
  struct Entry {
    std::string message;
    engine::LogType type;
  };

  // The handler keeps a pointer to this object, so the destructor must remove it and copying is
  // forbidden.
  LogCapture() {
    id_ = engine::Debug::AddThreadedHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      std::lock_guard lock(mutex_);
      entries_.push_back({message, type});
    });
  }
  ~LogCapture() { engine::Debug::RemoveThreadedHandler(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Returns a copy, so callers can walk it without the lock while logging goes on.
  std::vector<Entry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  int Count(engine::LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; }));
  }
  bool Contains(const std::string& part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.message.find(part) != std::string::npos; });
  }
  std::string All() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const auto& e : entries_) all += e.message + "\n";
    return all;
  }

 private:
  // Mutable because the const queries lock it too.
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int id_ = 0;
};

}  // namespace platform::testing
