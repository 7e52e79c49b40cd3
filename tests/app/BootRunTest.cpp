/*
 * Runs the built game as a whole process and judges its start by what it leaves behind: the active
 * scene in the report, the stored records, the attribution events and the log. Each test first
 * prepares the data folder, sometimes with a script or an overlay of settings, then launches the
 * game and reads those files back. Launches within one test share one data folder, so a later
 * launch sees what an earlier one stored. The cloud tests start a FakeCloud before the launch and
 * keep it alive until the checks are done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"
#include "support/RunBinary.h"
#include "tests/app/GameRun.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"
#include "tests/platform/storage/FakeCloud.h"

namespace fs = std::filesystem;
using platform::testing::FakeCloud;
using testing_support::Quoted;
using testing_support::RunSkyswing;

namespace {

// Whole runs of the start of the game.
class BootRun : public app_testing::GameRun {
 protected:
  // A file that was never written yields an empty list, since getline fails at once on a stream
  // that did not open. Events of several launches add up in the same file, so expectations list
  // the whole history of the data folder.
  std::vector<std::string> AttributionEvents() const {
    std::vector<std::string> events;
    std::ifstream in(Data() / "attribution.jsonl");
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).value("event", ""));
    return events;
  }
  // An overlay of the settings that points the game at a local stand-in for its cloud services.
  std::string Overlay(const FakeCloud& cloud) const {
    // Starts from the settings the game ships with and replaces only the keys below, so everything
    // else in the run stays as in the real content.
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(std::ifstream(
        fs::path(SKYSWING_SOURCE_DIR) / "content" / "resources" / "TAK" / "GlobalSettings.json"));
    nlohmann::ordered_json& config = settings["config"];
    config["connectionServerEnabled"] = true;
    config["identityPoolId"] = "eu-central-1:pool-0000";
    config["s3Region"] = cloud.region;
    config["s3BucketName"] = "skyswing-config";
    config["fileName"] = "live/server-data.json";
    config["identityEndpoint"] = cloud.IdentityEndpoint();
    config["storageEndpoint"] = cloud.Endpoint();
    // An ofstream does not create folders, and a failed write here would go unnoticed, so the
    // folder has to exist first.
    fs::create_directories(temp / "overlay" / "TAK");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before any
    // caller launches the game.
    std::ofstream(temp / "overlay" / "TAK" / "GlobalSettings.json") << settings.dump(2);
    // The leading space lets callers append the option straight after Common().
    return " --resources " + Quoted((temp / "overlay").string());
  }
};

TEST_F(BootRun, FromAnEmptyDataFolderOneAgreementReachesTheFirstLevelAndTheNextLaunchNeedsNone) {
  auto run = RunSkyswing("--headless --seconds 10 " + Common() + Script("0 click gdprWindow/submitButton\n"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ActiveScene(), "Level 1");
  EXPECT_EQ(Store().GetString("gdpr"), R"({"Applied":true,"FirstLaunched":false})");
  // The install is booked by the first launch only; the second launch below adds just one more
  // "App_launched".
  EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"App_install", "App_launched"}));
  EXPECT_NE(Log().find("[log] Loader is ready!"), std::string::npos) << Log();

  // No input script this time: nobody clicks, so only the consent stored by the first run can let
  // the start go on.
  run = RunSkyswing("--headless --seconds 10 " + Common());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ActiveScene(), "Level 1");
  EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"App_install", "App_launched", "App_launched"}));
}

TEST_F(BootRun, WithoutAgreementTheStartWaitsAtTheConsentWindow) {
  const auto run = RunSkyswing("--headless --seconds 8 " + Common());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ActiveScene(), "Loader");
  // The record is written even though nobody agreed: "FirstLaunched" is already false while
  // "Applied" stays false.
  EXPECT_EQ(Store().GetString("gdpr"), R"({"Applied":false,"FirstLaunched":false})");
  EXPECT_EQ(Log().find("Loader is ready!"), std::string::npos);
}

// The scene number is the stored level modulo six, plus one: 12 gives 0 and so "Level 1", 17 gives
// 5 and so "Level 6", 3 gives "Level 4".
TEST_F(BootRun, TheStoredLevelPicksTheSceneInACycleOfSix) {
  for (const auto& [level, scene] : {std::pair{12, "Level 1"}, std::pair{17, "Level 6"}, std::pair{3, "Level 4"}}) {
    // The rounds share one data folder, so both records are written again before each run and
    // replace what the previous run stored.
    AgreedBefore();
    Stored("player", R"({"Level":)" + std::to_string(level) + R"(,"Currency":0,"Keys":0,"TutorialStart":true})");
    const auto run = RunSkyswing("--headless --seconds 6 " + Common());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ActiveScene(), scene) << level;
  }
}

// No consent is stored here: a run with --scene goes past the loader, so it neither waits at the
// consent window nor books attribution events.
TEST_F(BootRun, ALevelSceneCanBeStartedDirectly) {
  auto run = RunSkyswing("--headless --seconds 2 --scene 'Level 3' " + Common());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ActiveScene(), "Level 3");
  EXPECT_EQ(Log().find("Loader is ready!"), std::string::npos);
  EXPECT_TRUE(AttributionEvents().empty());

  run = RunSkyswing("--headless --seconds 2 --scene Loader " + Common());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("--scene: 'Loader' is not a level scene"), std::string::npos) << run.output;
}

// Failing cloud services never hold up the start, and a run ends on time.
struct CloudTrouble {
  // Becomes the last part of the test's name, so it may hold only characters that GoogleTest
  // accepts there: letters, digits and underscores.
  const char* name;
  FakeCloud::Identity identity;
  FakeCloud::Storage storage;
  std::string object;
};

// BootRun already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BootRunCloudTrouble : public BootRun, public ::testing::WithParamInterface<CloudTrouble> {};

TEST_P(BootRunCloudTrouble, TheLevelStillOpens) {
  FakeCloud cloud;
  cloud.identity = GetParam().identity;
  cloud.storage = GetParam().storage;
  cloud.object = GetParam().object;
  AgreedBefore();
  const auto run = RunSkyswing("--headless --seconds 5 " + Common() + Overlay(cloud));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(cloud.LastIdentityBody().empty());  // the game did ask
  EXPECT_EQ(ActiveScene(), "Level 1") << Log();
  // The run used up its seconds, so the trouble neither ended it early nor turned into an error.
  EXPECT_EQ(Report().value("exit", ""), "time");
}

INSTANTIATE_TEST_SUITE_P(
    Cloud, BootRunCloudTrouble,
    // Hanging, dripping, refusing and nonsense answers are run in the services' own tests.
    ::testing::Values(CloudTrouble{"ServerError", FakeCloud::Identity::Ok, FakeCloud::Storage::ServerError, "{}"},
                      CloudTrouble{"NoSuchKey", FakeCloud::Identity::Ok, FakeCloud::Storage::NotFound, "{}"},
                      CloudTrouble{"AnnouncesAnOlderVersion", FakeCloud::Identity::Ok, FakeCloud::Storage::Object,
                                   R"({"version":"0.9.0","eventName":""})"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a window the frames take real time, so the stand-in's answer is in before the level would
// open, as on a phone.
TEST_F(BootRun, ANewerVersionOnTheServerStopsTheStartAtTheUpdateWindow) {
  // The window needs a display; without a virtual one the test is skipped, not failed.
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  FakeCloud cloud;
  cloud.object = R"({"version":"9.9.9","eventName":"update"})";
  AgreedBefore();
  const auto run = testing_support::RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --seconds 7 " + Common() + Overlay(cloud));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_GE(cloud.storageCalls.load(), 1);
  EXPECT_EQ(cloud.badSignatures.load(), 0);
  EXPECT_EQ(ActiveScene(), "Loader") << Log();
  EXPECT_EQ(Store().GetString("version"), R"({"GameVersion":"9.9.9"})");
  // The loader did finish, unlike at the consent window, so it is the version answer that keeps
  // the scene at "Loader".
  EXPECT_NE(Log().find("Loader is ready!"), std::string::npos) << Log();
}

TEST_F(BootRun, AServerFileSavedAsUtf16StopsTheStartAtTheUpdateWindowToo) {
  if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  FakeCloud cloud;
  cloud.object = "\xFF\xFE";  // little-endian, with its byte-order mark
  // Puts a zero byte after each ASCII character, so '{' becomes 7B 00. It has to be the character
  // '\0': the literal "\0" would append nothing.
  for (char c : std::string(R"({"version":"99.0.0"})")) cloud.object += std::string(1, c) + '\0';
  AgreedBefore();
  const auto run = testing_support::RunUnderXvfb(Quoted(SKYSWING_BINARY) + " --seconds 7 " + Common() + Overlay(cloud));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ActiveScene(), "Loader") << Log();
  EXPECT_EQ(Store().GetString("version"), R"({"GameVersion":"99.0.0"})");
  EXPECT_EQ(Log().find("Error deserialization"), std::string::npos) << Log();
}

}  // namespace
