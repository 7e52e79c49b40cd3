#include "platform/social/SocialSdk.h"

#include <gtest/gtest.h>

#include "tests/platform/support/LogCapture.h"

namespace platform {
namespace {

class SocialSdkTest : public ::testing::Test {
 protected:
  void SetUp() override { SocialSdk::Reset(); }
  void TearDown() override { SocialSdk::Reset(); }
};

TEST_F(SocialSdkTest, InitialisesAtOnceAndCallsBackInsideInit) {
  EXPECT_FALSE(SocialSdk::IsInitialized());
  int calls = 0;
  bool initializedInCallback = false;
  SocialSdk::Init(
      [&] {
        ++calls;
        initializedInCallback = SocialSdk::IsInitialized();
      },
      [](bool) {});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(initializedInCallback);
  EXPECT_TRUE(SocialSdk::IsInitialized());
}

TEST_F(SocialSdkTest, InitWithoutCallbacksIsFine) {
  SocialSdk::Init(nullptr, nullptr);
  EXPECT_TRUE(SocialSdk::IsInitialized());
}

TEST_F(SocialSdkTest, ActivationIsCountedAndLogged) {
  testing::LogCapture log;
  SocialSdk::ActivateApp();
  SocialSdk::ActivateApp();
  EXPECT_EQ(SocialSdk::ActivationCount(), 2);
  EXPECT_TRUE(log.Contains("activated"));
  SocialSdk::Reset();
  EXPECT_EQ(SocialSdk::ActivationCount(), 0);
}

}  // namespace
}  // namespace platform
