#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {
namespace {

std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
std::thread::id& MainId() {
  static std::thread::id id = std::this_thread::get_id();
  return id;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(QueueMutex());
    batch.swap(Queue());
  }
  for (auto& work : batch) Guarded(work);  // game callbacks: one that throws is logged, the rest still run
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == MainId(); }

void MainThread::BindToCurrentThread() { MainId() = std::this_thread::get_id(); }

void MainThread::Clear() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
}

}  // namespace engine
