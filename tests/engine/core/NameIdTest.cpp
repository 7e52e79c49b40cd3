/*
 * Checks that NameId::Of gives each distinct name one non-negative number and repeats it on later
 * calls, from one thread or several.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/NameId.h"

using engine::NameId;

namespace {

TEST(NameId, OneNumberPerNameAndDifferentNamesDiffer) {
  const int complete = NameId::Of("CompleteAnim");
  EXPECT_EQ(NameId::Of(std::string("Complete") + "Anim"), complete);
  EXPECT_NE(NameId::Of("completeanim"), complete);  // names are case-sensitive
  EXPECT_NE(NameId::Of("CompleteAnim "), complete);
  EXPECT_NE(NameId::Of(""), complete);
  EXPECT_GE(complete, 0);
}

TEST(NameId, ThreadsAskingAtOnceGetTheSameNumbers) {
  constexpr int kNames = 200;
  constexpr int kThreads = 4;
  // Sized in advance, so each thread writes only to its own row and the test needs no lock.
  std::vector<std::vector<int>> seen(kThreads, std::vector<int>(kNames));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      // Each thread starts at its own place among the names, so first asks land on different threads.
      for (int k = 0; k < kNames; ++k) {
        // The offset is 50 names per thread: thread 2 starts at 100 and wraps to 0 after 199.
        const int i = (k + t * (kNames / kThreads)) % kNames;
        seen[t][i] = NameId::Of("threaded-name-" + std::to_string(i));
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
  // A set drops duplicates, so 200 entries mean no two names share a number.
  EXPECT_EQ(std::set<int>(seen[0].begin(), seen[0].end()).size(), static_cast<size_t>(kNames));
}

}  // namespace
