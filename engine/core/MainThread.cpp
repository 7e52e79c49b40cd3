/*
 * Hands work from other threads to the main thread through one mutex-guarded queue, which Post
 * fills and Drain empties.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/ResetList.h"

namespace engine {
namespace {

struct Pending {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
};

// Pending holds a mutex and cannot be assigned afresh, so a reset empties it through Clear.
Pending& Queue() { return KeptUntilReset<Pending>(&MainThread::Clear); }
std::thread::id& MainId() {
  static std::thread::id id = std::this_thread::get_id();
  return id;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(Queue().mutex);
  Queue().work.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    // Only the swap is locked; the work runs after release, so a callback can call Post without
    // deadlock.
    std::lock_guard lock(Queue().mutex);
    batch.swap(Queue().work);
  }
  for (auto& work : batch) Guarded(work);  // game callbacks: one that throws is logged, the rest still run
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == MainId(); }

void MainThread::BindToCurrentThread() { MainId() = std::this_thread::get_id(); }

void MainThread::Clear() {
  std::lock_guard lock(Queue().mutex);
  Queue().work.clear();
}

}  // namespace engine
