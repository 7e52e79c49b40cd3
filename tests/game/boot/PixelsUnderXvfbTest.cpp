#include <gtest/gtest.h>

#include <string>

#include "support/VirtualDisplay.h"

namespace {

// Each pixel test of the start (the logo and consent window, the transition screen) runs again in
// this binary under a virtual display, where it must pass rather than skip.
class PixelsUnderXvfb : public ::testing::TestWithParam<const char*> {};

TEST_P(PixelsUnderXvfb, PassOnAVirtualDisplay) {
  if (testing_support::UnderVirtualDisplay()) GTEST_SKIP() << "already under the virtual display";
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  const testing_support::Outcome run = testing_support::RerunUnderXvfb(std::string(GetParam()) + ".*");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Start, PixelsUnderXvfb, ::testing::Values("BootPixels", "ScreenPixels"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
