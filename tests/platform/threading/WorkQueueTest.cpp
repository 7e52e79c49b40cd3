/*
 * Checks that tasks run in posting order on a single worker thread, and that Stop ends the running
 * task and drops what waits.
 */
#include "platform/threading/WorkQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace platform {
namespace {

TEST(WorkQueueTest, RunsTasksInOrderOnOneOtherThread) {
  WorkQueue queue;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::promise<void> done;
  for (int i = 0; i < 5; ++i) {
    queue.Post([&, i] {
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      if (i == 4) done.set_value();
    });
  }
  // The last task sets the promise after its own pushes, so both vectors can be read here without
  // a lock.
  done.get_future().wait();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  for (const auto id : threads) {
    EXPECT_EQ(id, threads.front());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(WorkQueueTest, StopCancelsTheRunningTaskAndDropsTheRest) {
  WorkQueue queue;
  std::promise<void> started;
  bool sawStop = false;
  bool laterRan = false;
  queue.Post([&] {
    started.set_value();
    while (!queue.Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sawStop = true;
  });
  queue.Post([&] { laterRan = true; });
  // Without this wait Stop could come before the first task began, and sawStop would stay false.
  started.get_future().wait();
  // Must return only after the running task has ended, as sawStop is a plain bool read next.
  queue.Stop();
  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(laterRan);

  queue.Post([&] { laterRan = true; });
  queue.Stop();
  EXPECT_FALSE(laterRan);
}

}  // namespace
}  // namespace platform
