#pragma once

#include <mutex>
#include <queue>

namespace TAK::Main::DebugTools {

// First in, first out, safe for several threads: every operation holds the one lock. The log
// window fills it from whatever thread logs and drains it on the main thread.
template <typename T>
class ConcurrentQueue {
 public:
  void Enqueue(T item) {
    std::lock_guard lock(queueLock);
    queue.push(std::move(item));
  }

  // False, with `result` reset to the default value, when the queue is empty.
  bool TryDequeue(T& result) {
    std::lock_guard lock(queueLock);
    if (queue.empty()) {
      result = T{};
      return false;
    }
    result = std::move(queue.front());
    queue.pop();
    return true;
  }

 private:
  std::queue<T> queue;
  std::mutex queueLock;
};

}  // namespace TAK::Main::DebugTools
