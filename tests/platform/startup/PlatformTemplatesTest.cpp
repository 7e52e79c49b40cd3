#include "platform/startup/PlatformTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "platform/events/AnalyticsClient.h"
#include "platform/events/AttributionTracker.h"
#include "platform/social/SocialSdk.h"
#include "platform/startup/AnalyticsStartup.h"
#include "platform/startup/AttributionStartup.h"
#include "platform/startup/SocialSdkStartup.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace platform {
namespace {

class PlatformTemplatesTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Application::SetPersistentDataPath(dir.Path().string());
    AnalyticsClient::Reset();
    AttributionTracker::Reset();
    SocialSdk::Reset();
    PlatformTemplates::Register();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    AnalyticsClient::Reset();
    AttributionTracker::Reset();
    SocialSdk::Reset();
    engine::Application::Reset();
  }
  static engine::GameObject* Make(const char* path) {
    const engine::Template t = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(t) << path;
    return t ? engine::Instantiate(t) : nullptr;
  }
  testing_support::TempDir dir;
};

TEST_F(PlatformTemplatesTest, AttributionTrackerStartsWhenItsObjectIsMade) {
  AttributionTracker::TrackEvent("App_install");  // before: dropped
  EXPECT_FALSE(AttributionTracker::IsStarted());
  Make(AttributionStartup::kTemplatePath);
  EXPECT_TRUE(AttributionTracker::IsStarted());
  AttributionTracker::TrackEvent("App_install");
  EXPECT_TRUE(std::filesystem::exists(dir / AttributionTracker::kFileName));
}

TEST_F(PlatformTemplatesTest, AnalyticsInitialisesWhenItsSettingsObjectIsMade) {
  Make(AnalyticsStartup::kTemplatePath);
  EXPECT_TRUE(AnalyticsClient::IsInitialized());
}

TEST_F(PlatformTemplatesTest, SocialStartupInitialisesReportsActivationAndSurvivesSceneLoads) {
  engine::GameObject* first = Make(SocialSdkStartup::kTemplatePath);
  ASSERT_TRUE(first);
  EXPECT_TRUE(SocialSdk::IsInitialized());
  EXPECT_EQ(SocialSdk::ActivationCount(), 1);  // reported by the initialised callback
  EXPECT_EQ(first->GetScene(), &engine::Runtime::PersistentScene());
  EXPECT_TRUE(Logged(engine::LogType::Log, "activated"));

  Make(SocialSdkStartup::kTemplatePath);  // after a restart: already initialised
  EXPECT_EQ(SocialSdk::ActivationCount(), 2);
}

TEST_F(PlatformTemplatesTest, RegisteringTwiceIsHarmless) {
  PlatformTemplates::Register();
  Make(AttributionStartup::kTemplatePath);
  EXPECT_TRUE(AttributionTracker::IsStarted());
}

}  // namespace
}  // namespace platform
