/*
 * Checks how two settings assets are read: the global settings and the local reminders. Both are
 * reached through Instance(), which reads the shipped content or an asset laid over it with
 * Overlay, so an overlay or a changed content folder has to be in place before the first
 * Instance() call. An unusable global asset gives an error and default values, while an absent
 * reminders asset gives a null pointer and no error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Resources.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LocalNotificationsSettings.h"
#include "tests/game/services/ServicesFixture.h"

using TAK::Main::Config::GlobalSettings;
using TAK::Main::LocalNotifications::LocalNotificationsSettings;

namespace {

class Settings : public game_testing::ServicesFixture {};

TEST_F(Settings, TheShippedGlobalSettingsNeedNoServerAndNoDebugToolsAndMarkTheirLinks) {
  const GlobalSettings& settings = GlobalSettings::Instance();
  EXPECT_EQ(&settings, &GlobalSettings::Instance());  // loaded once
  const auto& config = settings.Config();
  EXPECT_FALSE(config.ConnectionServerEnabled());
  EXPECT_FALSE(config.DebugComponentsEnabled());
  EXPECT_EQ(config.IdentityEndpoint(), "");
  EXPECT_EQ(config.StorageEndpoint(), "");
  EXPECT_EQ(config.Version(), engine::Application::Version());
  for (const std::string& link : {settings.TermsOfUseLink(), settings.PrivacyPolicyLink(), settings.GetStoreURL()}) {
    EXPECT_TRUE(link.starts_with("https://example.com/replace-me/")) << link;
  }
  EXPECT_NE(settings.TermsOfUseLink(), settings.PrivacyPolicyLink());
  EXPECT_FALSE(Logged(engine::LogType::Error, "GlobalSettings"));
}

TEST_F(Settings, AnOverlayReplacesTheWholeAsset) {
  Overlay("TAK/GlobalSettings", {{"privacyPolicy", "https://example.org/p"},
                                 {"config", {{"connectionServerEnabled", true}, {"fileName", "data.json"}}}});
  const GlobalSettings& settings = GlobalSettings::Instance();
  EXPECT_EQ(settings.PrivacyPolicyLink(), "https://example.org/p");
  EXPECT_EQ(settings.TermsOfUseLink(), "");  // not taken from the shipped asset
  EXPECT_TRUE(settings.Config().ConnectionServerEnabled());
  EXPECT_EQ(settings.Config().AWSFileName(), "data.json");
  EXPECT_EQ(settings.Config().AWSS3Region(), "");
}

TEST_F(Settings, AnUnusableAssetIsAnErrorAndTheGameGoesOnWithoutServerOrLinks) {
  struct Case {
    const char* name;
    nlohmann::ordered_json asset;
  };
  // The first asset is an object with a string where a bool belongs, the second is not an object
  // at all; both must end in the same defaults.
  for (const Case& c : {Case{"wrong type", {{"config", {{"connectionServerEnabled", "yes"}}}}},
                        Case{"not an object", nlohmann::ordered_json::array({1, 2})}}) {
    SCOPED_TRACE(c.name);
    // Instance() keeps what it loaded, so without a new engine the second case would see the first
    // case's settings.
    FreshEngine();
    Overlay("TAK/GlobalSettings", c.asset);
    const GlobalSettings& settings = GlobalSettings::Instance();
    EXPECT_TRUE(Logged(engine::LogType::Error, "GlobalSettings: cannot use \"TAK/GlobalSettings\""));
    EXPECT_FALSE(settings.Config().ConnectionServerEnabled());
    EXPECT_FALSE(settings.Config().DebugComponentsEnabled());
    EXPECT_EQ(settings.TermsOfUseLink(), "");
  }
}

TEST_F(Settings, TheShippedRemindersComeInTheirChannelInTheDayAfterOneAndThreeDays) {
  const LocalNotificationsSettings* settings = LocalNotificationsSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->ChannelID(), "skyswing_reminders");
  EXPECT_FALSE(settings->ChannelName().empty());
  EXPECT_FALSE(settings->ChannelDescription().empty());
  EXPECT_TRUE(settings->TimeLimitEnable());
  EXPECT_EQ(settings->TimeLimitStart(), 10);
  EXPECT_EQ(settings->TimeLimitEnd(), 22);
  ASSERT_EQ(settings->Notifications().size(), 2u);
  // Delays are in seconds and Repeat counts the posts after the first: 86400 with Repeat 2 falls
  // on days one, two and three, 259200 with Repeat 0 on day three alone.
  EXPECT_EQ(settings->Notifications()[0].Delay, 24 * 3600);
  EXPECT_EQ(settings->Notifications()[0].Repeat, 2);
  EXPECT_EQ(settings->Notifications()[1].Delay, 3 * 24 * 3600);
  EXPECT_EQ(settings->Notifications()[1].Repeat, 0);
}

TEST_F(Settings, WithoutARemindersAssetThereAreNone) {
  testing_support::TempDir emptyContent;
  // The content folder is set through a static call, so the shipped path is saved first and put
  // back on the last line.
  const std::string shipped = engine::Resources::ContentDir();
  engine::Resources::SetContentDir(emptyContent.Path().string());
  EXPECT_EQ(LocalNotificationsSettings::Instance(), nullptr);
  EXPECT_FALSE(Logged(engine::LogType::Error, "LocalNotificationsSettings"));
  engine::Resources::SetContentDir(shipped);
}

}  // namespace
