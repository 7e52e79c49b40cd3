/*
 * Checks which log entries carry a stack trace and what that trace names. The fixture registers a
 * log handler that keeps just the latest message and trace; the tests log directly, from a second
 * thread or through a guarded callback, and then search the kept text for function names. One more
 * test takes a trace straight from the capture function, with no log involved.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/StackTrace.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Received {
  std::string message;
  std::string trace;
};

class StackTraces : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The handler captures this, so it must not outlive the fixture; the id kept here is what
    // TearDown needs to take it out again.
    id_ = Debug::AddThreadedHandler([this](const std::string& message, const std::string& trace, LogType) {
      last_ = {message, trace};
    });
  }
  void TearDown() override {
    Debug::RemoveThreadedHandler(id_);
    EngineFixture::TearDown();
  }
  Received last_;
  int id_ = 0;
};

// Kept out of line, so that it is a frame of its own in every build.
[[gnu::noinline]] void LogFromHere(LogType type) {
  switch (type) {
    case LogType::Error: Debug::LogError("broken"); break;
    case LogType::Assert: Debug::LogAssertion("broken"); break;
    case LogType::Warning: Debug::LogWarning("broken"); break;
    case LogType::Log: Debug::Log("broken"); break;
    case LogType::Exception: Debug::LogException(std::runtime_error("broken")); break;
  }
  // Something after the call, so that an optimised build cannot turn it into a jump that leaves
  // this frame out.
  asm volatile("" ::: "memory");
}

[[gnu::noinline]] void ThrowFromHere() { throw std::runtime_error("thrown in a callback"); }

TEST_F(StackTraces, ErrorsAssertionsAndExceptionsCarryTheStackFromWhereTheyWereLogged) {
  const std::pair<LogType, bool> cases[] = {{LogType::Error, true},    {LogType::Assert, true},  {LogType::Exception, true},
                                            {LogType::Warning, false}, {LogType::Log, false}};
  for (const auto& [type, traced] : cases) {
    SCOPED_TRACE(LogTypeWord(type));
    // Clears the last case's result, so a kind that never reaches the handler fails on the message
    // instead of passing on old text.
    last_ = {};
    LogFromHere(type);
    EXPECT_EQ(last_.message, "broken");
    if (!traced) {
      EXPECT_EQ(last_.trace, "");
      continue;
    }
    // Innermost first, the log's own frames left out: the first line is the caller.
    const std::string first = last_.trace.substr(0, last_.trace.find('\n'));
    EXPECT_NE(first.find("LogFromHere(engine::LogType)"), std::string::npos) << last_.trace;
    EXPECT_EQ(last_.trace.find("engine::Debug::"), std::string::npos) << last_.trace;
    // Below it the test that called it, one frame a line.
    EXPECT_NE(last_.trace.find("ErrorsAssertionsAndExceptionsCarryTheStack"), std::string::npos) << last_.trace;
    EXPECT_EQ(last_.trace.back(), '\n');
  }
}

TEST_F(StackTraces, ACallersOwnTraceIsPassedOnAsItIs) {
  // A warning gets no trace of its own and an error does; trying both shows that a given trace is
  // neither dropped for the first nor replaced for the second.
  Debug::Write(LogType::Warning, "with a trace", "Game.Update\n");
  EXPECT_EQ(last_.trace, "Game.Update\n");
  Debug::Write(LogType::Error, "with a trace", "Game.Update\n");
  EXPECT_EQ(last_.trace, "Game.Update\n");
}

TEST_F(StackTraces, AnErrorLoggedOnAnotherThreadCarriesThatThreadsStack) {
  std::thread worker([] { LogFromHere(LogType::Error); });
  // The join must come before last_ is read: it orders the worker's write before the reads here,
  // which is why last_ needs no lock.
  worker.join();
  EXPECT_NE(last_.trace.find("LogFromHere"), std::string::npos) << last_.trace;
  EXPECT_EQ(last_.trace.find("ErrorsAssertionsAndExceptions"), std::string::npos);
}

TEST_F(StackTraces, AnExceptionInGuardedCodeShowsWhereItWasCaught) {
  // The throw happens one frame deeper, in ThrowFromHere, but the stack is unwound to the catch
  // before the trace is taken. So the name looked for is this test, which is still running, and
  // not the function that threw.
  Guarded([] { ThrowFromHere(); });
  EXPECT_EQ(last_.message, "thrown in a callback");
  EXPECT_NE(last_.trace.find("AnExceptionInGuardedCodeShowsWhereItWasCaught"), std::string::npos) << last_.trace;
}

TEST(StackTraceCapture, NamesTheFunctionsOfTheProgramItself) {
  const std::string trace = CaptureStackTrace();
  // GoogleTest turns TEST(A, B) into a class A_B_Test whose body is TestBody, which gives the name
  // expected here.
  EXPECT_NE(trace.find("StackTraceCapture_NamesTheFunctionsOfTheProgramItself_Test::TestBody()"), std::string::npos) << trace;
  EXPECT_NE(trace.find("testing::"), std::string::npos) << trace;
}

}  // namespace
