#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "tests/app/GameRun.h"

namespace {

// The bot's runs of the whole game, in a data folder of the test's own.
class AutoplayRun : public app_testing::GameRun {
 protected:
  testing_support::RunResult Run(const std::string& args) const {
    return testing_support::RunSkyswing("--headless --autoplay " + Common() + " " + args);
  }
};

TEST_F(AutoplayRun, AgreesToTheConsentAndOpensTheFirstLevel) {
  const auto run = Run("--seed 3 --seconds 12");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Report()["exit"], "time");
  EXPECT_EQ(Store().GetString("gdpr"), R"({"Applied":true,"FirstLaunched":false})");
  const std::vector<std::string> progression = Progression();
  ASSERT_FALSE(progression.empty());
  EXPECT_EQ(progression.front(), "start level001");
  // Agreeing is the button; the links of the window were left alone.
  EXPECT_EQ(Log().find("OpenURL"), std::string::npos) << Log();
}

}  // namespace
