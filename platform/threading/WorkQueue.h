#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One worker thread that runs posted tasks one after another, in order; the thread starts with
// the first task. Stopping drops the tasks not yet started and waits for the one under way,
// which can watch Stopping() to give up early. Post and Stop from one thread (the owner's).
class WorkQueue {
 public:
  WorkQueue() = default;
  ~WorkQueue();
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  void Post(std::function<void()> task);
  void Stop();

  // Set once Stop has begun; a cancel flag for long calls made by a task.
  const std::atomic<bool>& Stopping() const { return stopping_; }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace platform
