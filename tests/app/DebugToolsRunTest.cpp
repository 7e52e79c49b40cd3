#include <gtest/gtest.h>

#include <string>

#include "support/RunBinary.h"
#include "tests/app/GameRun.h"

using testing_support::RunSkyswing;

namespace {

// Whole runs with the testers' tools on, driven by scripts that press the cheat panel's buttons.
class DebugToolsRun : public app_testing::GameRun {
 protected:
  std::string Args(const std::string& script) const { return "--headless --debug-tools " + Common() + Script(script); }
};

TEST_F(DebugToolsRun, FourSpeedUpsLandOnTheFlooredTimeScale) {
  AgreedBefore();
  const auto run = RunSkyswing("--seconds 8 " + Args("4 click Cheater/showButton\n"
                                                     "4.2 click Cheater/elements/speedUpButton\n"
                                                     "4.3 click Cheater/elements/speedUpButton\n"
                                                     "4.4 click Cheater/elements/speedUpButton\n"
                                                     "4.5 click Cheater/elements/speedUpButton\n"));
  ASSERT_EQ(run.status, 0) << run.output;
  // 1.3, then 1.6 floored to 1.5, 1.8, and 2.1 just under 2.1 in single precision.
  EXPECT_FLOAT_EQ(Report().value("timeScale", 0.0f), 2.1f);
  EXPECT_EQ(ActiveScene(), "Level 1");
}

TEST_F(DebugToolsRun, ResetEmptiesTheProgressAndStartsAgainFromTheLogo) {
  AgreedBefore();
  Stored("player", R"({"Level":3,"Currency":120,"Keys":1,"TutorialStart":true})");
  const auto run = RunSkyswing("--seconds 7 " + Args("4 click Cheater/showButton\n"
                                                     "4.2 click Cheater/elements/resetSaveButton\n"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(Store().HasKey("player"));
  EXPECT_FALSE(Store().HasKey("gdpr"));
  // Back at the boot scene, consent is asked again.
  EXPECT_EQ(ActiveScene(), "Loader");
}

}  // namespace
