/*
 * Runs the built game as a separate process against FakeCloud, with the identity or storage
 * service in one kind of trouble per case. The test writes a settings overlay that points the game
 * at FakeCloud and a small input script, starts the binary with both, and judges the run by its
 * elapsed time, exit status, JSON report and printed log. The files and the fake have to be ready
 * before RunSkyswing, which returns once the run is over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "tests/platform/storage/FakeCloud.h"

using platform::testing::FakeCloud;
using testing_support::Quoted;
using Clock = std::chrono::steady_clock;

namespace {

struct Trouble {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  FakeCloud::Identity identity;
  FakeCloud::Storage storage;
  const char* object;
};

// GoogleTest finds this through the argument's namespace and prints the case's name; without it a
// failure would show the bytes of the struct.
void PrintTo(const Trouble& t, std::ostream* os) { *os << t.name; }

class ServerTroubleRun : public ::testing::TestWithParam<Trouble> {};

// The whole game, headless, against a local identity and storage service that fails or hangs:
// the consent is given, the first level opens, and the run ends at its time without waiting for
// the service (which holds a hanging request for 10 s).
TEST_P(ServerTroubleRun, TheLevelOpensAndTheRunEndsOnTime) {
  const Trouble& t = GetParam();
  FakeCloud cloud;
  cloud.identity = t.identity;
  cloud.storage = t.storage;
  cloud.object = t.object;

  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "overlay/TAK");
  std::ifstream shipped(std::string(SKYSWING_SOURCE_DIR) + "/content/resources/TAK/GlobalSettings.json");
  nlohmann::ordered_json settings = nlohmann::ordered_json::parse(shipped);
  settings["config"]["connectionServerEnabled"] = true;
  settings["config"]["identityPoolId"] = "eu-central-1:pool-0000";
  settings["config"]["cognitoIdentityRegion"] = "eu-central-1";
  settings["config"]["s3Region"] = cloud.region;
  settings["config"]["s3BucketName"] = "skyswing-config";
  settings["config"]["fileName"] = "server-data.json";
  settings["config"]["identityEndpoint"] = cloud.IdentityEndpoint();
  settings["config"]["storageEndpoint"] = cloud.Endpoint();
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // the game reads it.
  std::ofstream(dir / "overlay/TAK/GlobalSettings.json") << settings.dump();
  std::ofstream(dir / "agree.txt") << "0 click gdprWindow/submitButton\n";

  const auto start = Clock::now();
  const auto run = testing_support::RunSkyswing(
      "--headless --seconds 8 --data-dir " + Quoted((dir / "data").string()) + " --resources " +
      Quoted((dir / "overlay").string()) + " --input-script " + Quoted((dir / "agree.txt").string()) +
      " --report " + Quoted((dir / "report.json").string()));
  // This is real time, and its bound lies under the 10 s for which a hanging request is held, so a
  // run that waited for the service would fail here.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(8)) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  std::ifstream reportFile(dir / "report.json");
  const auto report = nlohmann::json::parse(reportFile, nullptr, false);
  EXPECT_EQ(report.value("activeScene", ""), "Level 1") << run.output;
  EXPECT_EQ(report.value("exit", ""), "time");
  EXPECT_NE(run.output.find("Server Data is null"), std::string::npos);
  EXPECT_EQ(run.output.find("Connection with server disabled!"), std::string::npos) << "the overlay was not used";
}

// IdentityRefused keeps a storage that would deliver its object, so the refusal alone causes the
// trouble.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerTroubleRun,
    ::testing::Values(Trouble{"Hang", FakeCloud::Identity::Ok, FakeCloud::Storage::Hang, "{}"},
                      Trouble{"SlowDrip", FakeCloud::Identity::Ok, FakeCloud::Storage::SlowDrip, "{}"},
                      Trouble{"IdentityRefused", FakeCloud::Identity::Refuse, FakeCloud::Storage::Object, "{}"},
                      Trouble{"Forbidden", FakeCloud::Identity::Ok, FakeCloud::Storage::Forbidden, "{}"},
                      Trouble{"NotServerData", FakeCloud::Identity::Ok, FakeCloud::Storage::Object, "<html>busy</html>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
