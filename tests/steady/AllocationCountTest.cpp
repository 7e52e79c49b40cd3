#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCount.h"

namespace {

// Where an allocation is kept so the compiler cannot leave it out.
void* volatile sink = nullptr;

// Without these every zero in the other tests would hold whatever the code did.
TEST(AllocationCount, SeesEveryAllocationOfTheThreadThatCounts) {
  steady::BeginCounting();
  auto one = std::make_unique<std::vector<int>>(100);
  std::string longer(200, 'x');
  auto* many = new int[7];
  sink = many;
  const long seen = steady::EndCounting();
  delete[] many;
  EXPECT_EQ(seen, 4) << "the vector object, its elements, the string and the array";
}

TEST(AllocationCount, LeavesOutOtherThreadsAndUncountedScopes) {
  steady::BeginCounting();
  std::thread([] {
    for (int i = 0; i < 50; ++i) std::vector<int> elsewhere(100);
  }).join();
  const long withThread = steady::EndCounting();
  steady::BeginCounting();
  {
    const steady::Uncounted aside;
    std::vector<int> left(100);
  }
  std::vector<int> kept(100);
  EXPECT_EQ(steady::EndCounting(), 1);
  EXPECT_LT(withThread, 50) << "only the thread's own start is the caller's";
}

}  // namespace
