/*
 * Tests the console's log entry and the queue used with it directly, with no scene or hub. The
 * entry tests cover comparison and the shortening of messages and traces. The queue tests cover an
 * empty queue and several threads adding at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/debug/ConcurrentQueue.h"
#include "game/debug/Log.h"

using TAK::Main::DebugTools::ConcurrentQueue;
using TAK::Main::DebugTools::Log;
using engine::LogType;

namespace {

// Type, trace and message are each changed alone, so every one of them must take part in the
// comparison.
TEST(DebugLog, EqualityIgnoresTheCount) {
  const Log a{1, "m", "t", LogType::Warning};
  EXPECT_TRUE(a.Equals(Log{7, "m", "t", LogType::Warning}));
  EXPECT_FALSE(a.Equals(Log{1, "m", "t", LogType::Error}));
  EXPECT_FALSE(a.Equals(Log{1, "m", "u", LogType::Warning}));
  EXPECT_FALSE(a.Equals(Log{1, "n", "t", LogType::Warning}));
}

// A message of exactly the limit stays whole, and an empty one stays empty.
TEST(DebugLog, LongMessagesAreCutAtTheLimit) {
  const Log shortLog{1, std::string(Log::maxMessageLength, 'a'), "", LogType::Log};
  EXPECT_EQ(shortLog.GetTruncatedMessage().size(), Log::maxMessageLength);
  const Log longLog{1, std::string(20000, 'b'), "", LogType::Log};
  EXPECT_EQ(longLog.GetTruncatedMessage(), std::string(Log::maxMessageLength, 'b'));
  EXPECT_EQ(Log{}.GetTruncatedMessage(), "");
}

TEST(DebugLog, ACutNeverSplitsACharacter) {
  // Two-byte characters: the limit counts characters, so the text stays valid UTF-8.
  std::string text;
  // Five characters over the limit, at two bytes each. The cut text therefore has twice as many
  // bytes as the limit and must end in a complete pair.
  for (std::size_t i = 0; i < Log::maxMessageLength + 5; ++i) text += "\xC3\xA9";
  const std::string cut = Log{1, text, "", LogType::Log}.GetTruncatedMessage();
  EXPECT_EQ(cut.size(), 2 * Log::maxMessageLength);
  EXPECT_EQ(cut.substr(cut.size() - 2), "\xC3\xA9");
}

// An exception's trace is cut at the same limit as a message; the other types give an empty string
// even when a trace is present.
TEST(DebugLog, OnlyExceptionsShowTheirTrace) {
  struct Case {
    LogType type;
    std::string trace;
    std::string shown;
  } cases[] = {
      {LogType::Exception, "at f()", "at f()"},
      {LogType::Error, "at f()", ""},
      {LogType::Warning, "at f()", ""},
      {LogType::Log, "at f()", ""},
      {LogType::Exception, "", ""},
      {LogType::Exception, std::string(17000, 'x'), std::string(Log::maxMessageLength, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((Log{1, "m", c.trace, c.type}.GetTruncatedStackTrace()), c.shown) << static_cast<int>(c.type);
  }
}

// A failed dequeue overwrites the caller's variable with a default entry, whose count is 1, so old
// contents cannot be mistaken for a result.
TEST(DebugQueue, AnEmptyQueueResetsTheResult) {
  ConcurrentQueue<Log> queue;
  Log out{3, "left over", "", LogType::Error};
  EXPECT_FALSE(queue.TryDequeue(out));
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.count, 1);
}

TEST(DebugQueue, ItemsFromSeveralThreadsAllArriveEachThreadInOrder) {
  ConcurrentQueue<std::pair<int, int>> queue;
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&queue, t] {
      for (int i = 0; i < kEach; ++i) queue.Enqueue({t, i});
    });
  }
  // With every producer finished, a failed dequeue below means the queue is empty, not merely
  // waiting for more.
  for (auto& thread : threads) thread.join();
  std::vector<int> next(kThreads, 0);
  std::pair<int, int> item;
  int total = 0;
  while (queue.TryDequeue(item)) {
    // Order is promised per producer only, so each thread has its own expected number.
    EXPECT_EQ(item.second, next[item.first]++);
    ++total;
  }
  EXPECT_EQ(total, kThreads * kEach);
}

}  // namespace
