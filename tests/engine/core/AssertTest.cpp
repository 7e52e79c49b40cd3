/*
 * Checks what happens when an asserted rule holds, when it breaks and the program carries on, and
 * when it breaks and the program stops. The build decides between the last two, so tests ask
 * BrokenRulesAbort and either expect a death or read the fixture's log. The last test breaks a
 * rule inside the engine itself, with destruction that never runs out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Assertions : public testing_support::EngineFixture {};

TEST_F(Assertions, AKeptRuleLogsNothingAndBuildsNoMessage) {
  int built = 0;
  // Counts its own calls, which shows that the macro leaves the message expression unevaluated
  // while the rule holds.
  auto message = [&built] {
    ++built;
    return std::string("never shown");
  };
  SKYSWING_ASSERT(1 + 1 == 2, message());
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(log_.empty());
}

TEST_F(Assertions, ABrokenRuleThatCarriesOnLogsWhereAndWhatAndReturns) {
  // Kept in a variable so that the reported line and the expected text agree when the code moves.
  const int line = __LINE__;
  ReportBrokenRule(__FILE__, line, "count > 0", "the count ran out", false);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].first, LogType::Assert);
  // Searches within the message because the directories that __FILE__ puts before the file name
  // differ between builds.
  EXPECT_NE(log_[0].second.find("AssertTest.cpp:" + std::to_string(line) + ": the count ran out (count > 0)"),
            std::string::npos)
      << log_[0].second;
}

TEST_F(Assertions, ABrokenRuleStopsTheProgramWhereTheBuildSaysSo) {
  if (!BrokenRulesAbort()) GTEST_SKIP() << "this build logs broken rules and carries on";
  // The death test matches what the dying child process writes to stderr, so the log must be
  // echoed there first.
  EXPECT_DEATH(
      {
        Debug::SetEchoToStderr(true);
        SKYSWING_ASSERT(2 < 1, std::string("the rule"));
      },
      "\\[assert\\] .*AssertTest\\.cpp:[0-9]+: the rule \\(2 < 1\\)");
}

// On its destruction it makes a successor; `destroyIt` says whether the successor goes too.
class Successor : public Behaviour {
 public:
  bool destroyIt = true;
  void OnDestroy() override {
    GameObject* next = GameObject::Create("successor");
    // Hands the flag on before the successor can be destroyed, so the whole chain behaves alike.
    next->AddComponent<Successor>()->destroyIt = destroyIt;
    if (destroyIt) Destroy(next);
  }
};

// Chains of destruction that feed themselves: the engine stops them after a bounded number of
// rounds, and says so.
TEST_F(Assertions, DestructionThatFeedsItselfEndsAfterBoundedRounds) {
  struct Case {
    const char* name;
    bool destroyIt;
    void (*end)();  // what runs the chain
    const char* said;
  };
  const Case cases[] = {
      {"a destroy that destroys what it makes, run by a frame", true, [] { Runtime::Frame(1.0f / 60.0f); },
       "destroys still due after 64 rounds"},
      {"a destroy that leaves what it makes, run by a reset", false, [] { Runtime::Reset(); },
       "objects still made after 16 rounds of unloading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from the case before could satisfy the check below.
    log_.clear();
    // Wrapped up so that the same steps can run here or in the death test's child process.
    auto chain = [&c] {
      GameObject* first = GameObject::Create("first");
      first->AddComponent<Successor>()->destroyIt = c.destroyIt;
      Destroy(first);
      c.end();
    };
    if (BrokenRulesAbort()) {
      EXPECT_DEATH(
          {
            Debug::SetEchoToStderr(true);
            chain();
          },
          c.said);
    } else {
      chain();
      EXPECT_TRUE(Logged(LogType::Assert, c.said));
      Runtime::Reset();
    }
  }
}

}  // namespace
