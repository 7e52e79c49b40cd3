/*
 * Drives the game's network client without a server: the tests set what the device reports as its
 * reachability, or hand an answer straight to ReceivedResponse, and check what the client
 * announces, keeps and logs. The fixture subscribes to the online, offline and refresh events and
 * collects them in lists for comparison. Where encoding or backslashes matter, the answer first
 * passes through AWSS3Provider::Unescaped; ReceivedResponse then parses it, keeps the record and
 * raises the refresh event. A settings overlay has to be written before the hub starts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/GameCore.h"
#include "game/services/AWSS3Provider.h"
#include "game/services/Network.h"
#include "tests/game/services/ServicesFixture.h"

using engine::NetworkReachability;
using TAK::Main::Core::GameCore;
using TAK::Main::NetworkManager::AWSS3Provider;
using TAK::Main::NetworkManager::Network;

namespace {

class NetworkClient : public game_testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The lambda reads the member at the moment it is called, so a test switches the device's
    // network by assigning reachability.
    engine::Application::SetReachabilitySource([this] { return reachability; });
  }

  // Starts the hub and then subscribes, so events are collected from that point on and not from
  // the making of the client.
  Network& Client() {
    GameCore& hub = StartHub();
    EXPECT_NE(hub.Network(), nullptr);
    Network& network = *hub.Network();
    network.OnOnline.Add(this, &NetworkClient::Online);
    network.OnOffline.Add(this, &NetworkClient::Offline);
    network.OnRefreshServerData.Add(this, &NetworkClient::Refreshed);
    return network;
  }
  void EnableConnection() { Overlay("TAK/GlobalSettings", GlobalSettingsWith({{"connectionServerEnabled", true}})); }
  // A fresh client, online, that has just been answered with `file` as the storage sends it.
  Network& Answered(const std::string& file) {
    // FreshEngine goes first because its TearDown clears the overlay folder that EnableConnection
    // sets, and the overlay has to be there before Client starts the hub. The records are fixture
    // members that outlive the engine, so they are emptied by hand.
    FreshEngine();
    records.clear();
    EnableConnection();
    Network& network = Client();
    network.ReceivedResponse(AWSS3Provider::Unescaped(file));
    return network;
  }

  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> events;
  std::vector<ServerData> records;
  void Online() { events.push_back("online"); }
  void Offline() { events.push_back("offline"); }
  void Refreshed(const ServerData& data) { records.push_back(data); }
};

TEST_F(NetworkClient, ReachabilityEventsMarkOnlyCrossingsOfTheOnlineLine) {
  using enum NetworkReachability;
  struct Step {
    NetworkReachability device;
    std::vector<std::string> events;
    bool online;
  };
  Network& network = Client();
  const std::vector<Step> steps = {
      {ReachableViaLocalAreaNetwork, {}, true},           // as when the client was made
      {ReachableViaCarrierDataNetwork, {}, true},         // carrier data <-> local network: no event
      {ReachableViaLocalAreaNetwork, {}, true},           //
      {NotReachable, {"offline"}, false},                 //
      {NotReachable, {}, false},                          //
      {ReachableViaCarrierDataNetwork, {"online"}, true}, //
      {NotReachable, {"offline"}, false},                 //
      {ReachableViaLocalAreaNetwork, {"online"}, true},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    reachability = steps[i].device;
    events.clear();
    // The tick is called by hand, so a step compares one new reading with the state left by the
    // step before: the two NotReachable rows in succession give "offline" once and then nothing.
    network.OnUpdateEachTime(1.0f);
    EXPECT_EQ(events, steps[i].events);
    EXPECT_EQ(network.IsOnline(), steps[i].online);
  }
}

TEST_F(NetworkClient, AChangeBeforeTheFirstTickIsAnnouncedByItAndTicksComeFromTheHub) {
  Network& network = Client();
  reachability = NetworkReachability::NotReachable;
  Seconds(3.0f);  // no tick before the components load
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(network.IsOnline());  // the last value the tick saw

  GameCore::Instance()->LoadComponents();  // its first tick comes inside
  EXPECT_EQ(events, std::vector<std::string>{"offline"});
  reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  // A little over a second of frames is enough for another tick. The list is not cleared in
  // between, so both events are expected.
  Seconds(1.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"offline", "online"}));
}

TEST_F(NetworkClient, ServerDataIsParsedFromTheFileWithEveryBackslashRemoved) {
  struct Case {
    const char* name;
    std::string file;
    bool record;
    std::string version;
  };
  // The backslashes go before the parse, so the last row, which is broken JSON as stored, becomes
  // {"version":"1.2.0"} and is accepted.
  const std::vector<Case> cases = {
      {"plain", R"({"version":"1.2.0","eventName":"x"})", true, "1.2.0"},
      {"escaped quotes", R"({\"version\":\"1.2.0\"})", true, "1.2.0"},
      {"byte-order mark", "\xEF\xBB\xBF{\"version\":\"1.2.0\"}", true, "1.2.0"},
      {"other members ignored", R"({"build":7,"version":"2.0.1"})", true, "2.0.1"},
      {"no version member", R"({"eventName":"x"})", true, ""},
      {"not json", "<Error>AccessDenied</Error>", false, ""},
      {"not an object", R"(["1.2.0"])", false, ""},
      {"a number for the version", R"({"version":1})", false, ""},
      {"a backslash escaping the end", R"({"version":"1.2.0\"})", true, "1.2.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network& network = Answered(c.file);
    ASSERT_EQ(records.size(), c.record ? 1u : 0u);
    // The error line has to appear exactly when no record came, so neither a silent failure nor a
    // needless complaint passes.
    EXPECT_EQ(Logged(engine::LogType::Log, "Network: Error deserialization!"), !c.record);
    if (c.record) {
      EXPECT_EQ(records[0].version, c.version);
      EXPECT_EQ(network.GetGameVersion(), c.version);
      ASSERT_TRUE(network.GetServerData());
      EXPECT_EQ(network.GetServerData()->version, c.version);
    } else {
      EXPECT_FALSE(network.GetServerData());
      // With no record the client answers with the installed version, whereas a record that lacks
      // the member answers with an empty text, as the "no version member" row shows.
      EXPECT_EQ(network.GetGameVersion(), engine::Application::Version());
    }
  }
}

TEST_F(NetworkClient, AFileInUtf16IsDecodedBeforeTheBackslashesGo) {
  using namespace std::string_literals;
  auto utf16 = [](std::string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Big-endian units put the zero byte first and little-endian ones last, so 'v' becomes 00 76
    // or 76 00. The s suffix makes a std::string that really holds the NUL byte, at which a C
    // string would end.
    for (char c : text) bytes += bigEndian ? "\0"s + c : std::string(1, c) + '\0';
    return bytes;
  };
  struct Case {
    const char* name;
    std::string file;
    std::string version;  // empty: no record, and an error naming the encoding
    const char* problem;
  };
  // The last row keeps the 2 bytes of the mark and 7 of the text, which is three and a half units.
  const std::vector<Case> cases = {
      {"UTF-16 LE", utf16(R"({"version":"99.0.0"})", false), "99.0.0", ""},
      {"UTF-16 BE", utf16(R"({"version":"99.0.0"})", true), "99.0.0", ""},
      {"UTF-16 with escaped quotes", utf16(R"({\"version\":\"1.2.0\"})", false), "1.2.0", ""},
      {"UTF-8 without a mark", R"({"version":"1.2.0"})", "1.2.0", ""},
      {"Latin-1", "{\"version\":\"1.2.0\",\"eventName\":\"f\xEAte\"}", "", "not UTF-8"},
      {"UTF-16 cut in half a unit", utf16(R"({"version":"1.2.0"})", false).substr(0, 9), "", "UTF-16 text of an odd number of bytes (9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answered(c.file);
    // A file that cannot be decoded is reported as an error of its own and not as a failed parse.
    EXPECT_FALSE(Logged(engine::LogType::Log, "Network: Error deserialization!"));
    if (c.version.empty()) {
      EXPECT_TRUE(records.empty());
      EXPECT_TRUE(Logged(engine::LogType::Error, std::string("the server-data file cannot be read: ") + c.problem));
      continue;
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].version, c.version);
  }
}

TEST_F(NetworkClient, TheAnswerIsLoggedAsAShortPrintableExcerptAndAnOverlongVersionIsRefused) {
  EnableConnection();
  Network& network = Client();
  const std::string huge = R"({"version":"99.0.0.)" + std::string(1000000, '9') + R"("})";
  // Clearing here drops the start-up lines, so log_.front() is the line written for the answer.
  log_.clear();
  network.ReceivedResponse(huge);
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.front().second, huge.substr(0, 77) + "...");
  EXPECT_TRUE(records.empty());
  EXPECT_FALSE(network.GetServerData());
  // The 1000007 characters are the 7 of "99.0.0." and the million nines.
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Network: the server's version text of 1000007 characters is refused (at most 64): 99.0.0.9"));
  for (const auto& [type, message] : log_) EXPECT_LT(message.size(), 200u);

  // The forms of a version stay accepted up to the bound; a NUL byte is written escaped.
  const std::string longest = "1.2.3." + std::string(58, '4');
  // Six characters and 58 fours make 64, the greatest length that is accepted.
  network.ReceivedResponse(R"({"version":")" + longest + R"("})");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].version, longest);
  log_.clear();
  // The length is given because the text holds a NUL: 19 characters of JSON, the NUL and "tail"
  // make 24.
  network.ReceivedResponse(std::string("{\"version\":\"1.2.4\"}\0tail", 24));
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.front().second, "{\"version\":\"1.2.4\"}\\x00tail");
}

TEST_F(NetworkClient, NoAnswerIsAnEmptyLogLineAndNothingElse) {
  EnableConnection();
  Network& network = Client();
  for (const std::optional<std::string>& response : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    log_.clear();
    network.ReceivedResponse(response);
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(Logged(engine::LogType::Log, "Network: Error deserialization!"));
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front(), std::make_pair(engine::LogType::Log, std::string()));
  }
  EXPECT_EQ(network.GetGameVersion(), engine::Application::Version());
  EXPECT_TRUE(Logged(engine::LogType::Log, "Server Data is null"));
}

TEST_F(NetworkClient, ANewRecordReplacesTheOldAndAFailingSubscriberLeavesItStored) {
  EnableConnection();
  Network& network = Client();
  network.ReceivedResponse(R"({"version":"1.0.1"})");
  struct Thrower {
    void OnRefresh(const ServerData&) { throw std::runtime_error("subscriber failed"); }
  } thrower;
  network.OnRefreshServerData.Add(&thrower, &Thrower::OnRefresh);
  network.ReceivedResponse(R"({"version":"1.0.2"})");
  // The subscriber's exception ends in the same log line as a failed parse, yet the version is
  // already 1.0.2, so the record is kept before the event is raised.
  EXPECT_TRUE(Logged(engine::LogType::Log, "Network: Error deserialization!"));
  EXPECT_EQ(network.GetGameVersion(), "1.0.2");
  // The event holds the address of the local thrower, so it is removed while that object still
  // exists.
  network.OnRefreshServerData.Remove(&thrower, &Thrower::OnRefresh);

  // A bad later answer keeps the record already received.
  network.ReceivedResponse("garbage");
  EXPECT_EQ(network.GetGameVersion(), "1.0.2");
  // The fixture's own handler saw 1.0.1 and 1.0.2 and was not called for the garbage.
  EXPECT_EQ(records.size(), 2u);
}

TEST_F(NetworkClient, WithTheConnectionOffNothingIsRequestedAndTheInstalledVersionAnswers) {
  GameCore& hub = StartHub();
  Frames(1);  // the download component's first frame
  EXPECT_TRUE(Logged(engine::LogType::Warning, "You set develop aws, but it is release build!"));
  // The log is emptied between the calls, so each of them has to give the warning itself.
  log_.clear();
  hub.LoadMainComponents();
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Connection with server disabled!"));
  log_.clear();
  EXPECT_EQ(hub.Network()->GetGameVersion(), engine::Application::Version());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Connection with server disabled!"));
  log_.clear();
  hub.Network()->GetServerData();
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Connection with server disabled!"));
  ASSERT_NE(hub.Network()->Provider(), nullptr);
  EXPECT_EQ(hub.Network()->Provider()->gameObject().Name(), "GameCore");  // on the hub's object
}

}  // namespace
