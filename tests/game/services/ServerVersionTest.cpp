#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "game/core/BaseLoaderComponents.h"
#include "game/core/GameCore.h"
#include "game/services/MUpdateGame.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/platform/storage/FakeCloud.h"

using platform::testing::FakeCloud;
using TAK::Main::Core::BaseLoaderComponents;
using TAK::Main::Core::GameCore;
using Clock = std::chrono::steady_clock;

namespace {

// The game against a local stand-in for the identity and storage services, configured as a
// maker would configure the real ones, through an overlay of "TAK/GlobalSettings".
class ServerVersion : public game_testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    Overlay("TAK/GlobalSettings", GlobalSettingsWith({{"connectionServerEnabled", true},
                                                      {"identityPoolId", "eu-central-1:pool-0000"},
                                                      {"cognitoIdentityRegion", "eu-central-1"},
                                                      {"s3Region", cloud.region},
                                                      {"s3BucketName", "skyswing-config"},
                                                      {"fileName", "live/server-data.json"},
                                                      {"identityEndpoint", cloud.IdentityEndpoint()},
                                                      {"storageEndpoint", cloud.Endpoint()}}));
  }

  // The start-up's server-data and component steps, in the boot's order.
  GameCore& Start() {
    GameCore& hub = StartHub();
    hub.LoadMainComponents();
    Frames(1);
    hub.LoadComponents();
    return hub;
  }
  // Frames, with a little real time between them for the worker, until `done` (bounded).
  bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  bool GateClosed() { return BaseLoaderComponents::UpdateGame() && BaseLoaderComponents::UpdateGame()->IsRaiseVersion(); }
  // The level scene still opens through the scene loader.
  void ExpectTheGameGoesOn() {
    Loader().LoadScene("Level 1");
    CompleteTransition();
    EXPECT_EQ(ActiveSceneName(), "Level 1");
  }

  FakeCloud cloud;
};

TEST_F(ServerVersion, ANewerVersionOnTheServerClosesTheGateAndIsStored) {
  cloud.object = R"({\"version\":\"999.0.0\",\"eventName\":\"launch\"})";
  GameCore& hub = Start();
  EXPECT_FALSE(GateClosed());  // the answer is not waited for
  ASSERT_TRUE(FramesUntil([&] { return GateClosed(); }));
  EXPECT_TRUE(cloud.LastWasSigned());
  EXPECT_EQ(cloud.badSignatures, 0);
  EXPECT_EQ(cloud.LastTarget(), "/skyswing-config/live/server-data.json");
  EXPECT_EQ(OpenStoreFile().GetString("version"), R"({"GameVersion":"999.0.0"})");
  for (const char* secret : {FakeCloud::kSecretKey, FakeCloud::kSessionToken}) {
    EXPECT_FALSE(Logged(engine::LogType::Log, secret));
    EXPECT_FALSE(Logged(engine::LogType::Warning, secret));
  }

  // Once per process: neither a second call nor a restart asks again, and the record stays.
  hub.LoadMainComponents();
  hub.RestartGame(false);
  CompleteTransition();
  hub.LoadMainComponents();
  hub.LoadComponents();
  EXPECT_TRUE(GateClosed());
  Seconds(0.5f);
  EXPECT_EQ(cloud.storageCalls, 1);
}

TEST_F(ServerVersion, AnOlderOrEqualVersionLeavesTheGateOpen) {
  cloud.object = R"({"version":"0.9.9"})";
  Start();
  ASSERT_TRUE(FramesUntil([&] { return Logged(engine::LogType::Log, "CUpdateGame: TryUpdateData version: 0.9.9"); }));
  EXPECT_FALSE(GateClosed());
  ExpectTheGameGoesOn();
}

struct Failure {
  const char* name;
  FakeCloud::Identity identity;
  FakeCloud::Storage storage;
  const char* object;
  const char* logSays;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class FailingServer : public ServerVersion, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailingServer, LeavesTheGateOpenAndTheGameGoing) {
  const Failure& f = GetParam();
  cloud.identity = f.identity;
  cloud.storage = f.storage;
  cloud.object = f.object;
  Start();
  ASSERT_TRUE(FramesUntil([&] {
    return Logged(engine::LogType::Warning, f.logSays) || Logged(engine::LogType::Log, f.logSays);
  }));
  Frames(5);
  EXPECT_FALSE(GateClosed());
  EXPECT_TRUE(Logged(engine::LogType::Log, "Server Data is null"));
  ExpectTheGameGoesOn();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingServer,
    ::testing::Values(
        Failure{"IdentityRefused", FakeCloud::Identity::Refuse, FakeCloud::Storage::Object, "{}", "NotAuthorizedException"},
        Failure{"Forbidden", FakeCloud::Identity::Ok, FakeCloud::Storage::Forbidden, "{}", "HTTP 403"},
        Failure{"NoSuchKey", FakeCloud::Identity::Ok, FakeCloud::Storage::NotFound, "{}", "HTTP 404"},
        Failure{"ServerError", FakeCloud::Identity::Ok, FakeCloud::Storage::ServerError, "{}", "HTTP 500"},
        Failure{"NotServerData", FakeCloud::Identity::Ok, FakeCloud::Storage::Object, "<html>maintenance</html>",
                "Network: Error deserialization!"}),
    [](const auto& info) { return std::string(info.param.name); });

// A request that never ends must neither hold the game up nor keep the run from ending.
TEST_F(ServerVersion, AHangingServerNeitherHoldsTheGameNorItsEnd) {
  for (FakeCloud::Storage storage : {FakeCloud::Storage::Hang, FakeCloud::Storage::SlowDrip}) {
    SCOPED_TRACE(storage == FakeCloud::Storage::Hang ? "hang" : "slow drip");
    cloud.storage = storage;
    const int callsBefore = cloud.storageCalls;
    Start();
    ASSERT_TRUE(FramesUntil([&] { return cloud.storageCalls > callsBefore; }));
    ExpectTheGameGoesOn();
    EXPECT_FALSE(GateClosed());

    // The end of the run: the read under way is cancelled, long before the server lets go (10 s).
    const auto start = Clock::now();
    TearDown();  // the engine's reset, as at the end of a run
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    log_.clear();
    SetUp();
  }
}

}  // namespace
