#include <gtest/gtest.h>

#include <string>

#include "support/VirtualDisplay.h"

namespace {

// The start's pixel test runs again in this binary under a virtual display, where it must pass
// rather than skip.
TEST(BootPixelsUnderXvfb, PassOnAVirtualDisplay) {
  if (testing_support::UnderVirtualDisplay()) GTEST_SKIP() << "already under the virtual display";
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  const testing_support::Outcome run = testing_support::RerunUnderXvfb("BootPixels.*");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

}  // namespace
