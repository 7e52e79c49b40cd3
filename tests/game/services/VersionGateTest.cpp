/*
 * Tests how an offered version is compared with the installed one, and how the update gate acts on
 * the result. The comparison is checked alone through a table, with a log handler that collects
 * its warnings. The gate is checked through the hub: LoadComponents makes it and lets it take the
 * version known so far, and later answers reach it through the network's refresh event. A newer
 * version closes the gate, is stored and raises an event that the fixture counts; otherwise the
 * gate stays open.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "game/core/BaseLoaderComponents.h"
#include "game/core/GameCore.h"
#include "game/services/MUpdateGame.h"
#include "game/services/Network.h"
#include "tests/game/services/ServicesFixture.h"

using TAK::Main::Core::BaseLoaderComponents;
using TAK::Main::Core::GameCore;
using TAK::UpdateGame::MUpdateGame;

namespace {

struct VersionCase {
  const char* installed;
  const char* offered;
  bool newer;
  bool warned = false;  // a part the comparison needs is no number: the operator is told
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.installed << "\" vs \"" << c.offered << '"'; }

class VersionComparison : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionComparison, ComparesPartByPartAsNumbers) {
  const VersionCase& c = GetParam();
  std::vector<std::string> warnings;
  // The handler holds a reference to the local list, so it is removed before the ASSERT below,
  // which could leave the function early and let the handler outlive the list.
  const int id = engine::Debug::AddThreadedHandler([&](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Warning) warnings.push_back(message);
  });
  EXPECT_EQ(MUpdateGame::IsNewerVersion(c.installed, c.offered), c.newer) << c.installed << " vs " << c.offered;
  engine::Debug::RemoveThreadedHandler(id);
  // The exact count also guards the access to warnings[0].
  ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
  if (c.warned) {
    EXPECT_NE(warnings[0].find("taken as not newer"), std::string::npos) << warnings[0];
  }
}

// The first part that differs decides, and later parts are not needed. For "1.9.9" against
// "1.10.0" the first parts are equal and 10 is greater than 9, so the offer is newer. For "1.2.3"
// against "2.x" the 2 already decides, so the x gives no warning. For "1.2.3" against "1.2" two
// parts are equal and the third is missing, so the answer is not newer, with a warning. The last
// row shows that an unreadable installed version is treated the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionComparison,
    ::testing::Values(VersionCase{"1.2.3", "1.2.4", true},      //
                      VersionCase{"1.2.3", "1.3.0", true},      //
                      VersionCase{"1.2.3", "2.0.0", true},      //
                      VersionCase{"1.9.9", "1.10.0", true},     // numbers, not text
                      VersionCase{"1.10.0", "1.9.9", false},    //
                      VersionCase{"1.2.3", "1.2.3", false},     //
                      VersionCase{"1.2.3", "1.2.3.9", false},   // a fourth part is ignored
                      VersionCase{"1.2.3", "1.2.3.x", false},   // even when it is no number
                      VersionCase{"1.2.3", "1.2.2", false},     //
                      VersionCase{"2.0.0", "1", false},         // decided by the first part alone
                      VersionCase{"1.2.9", "1.3", true},        // decided by the second part
                      VersionCase{"1.2.3", "1.2", false, true}, // the third part is needed and missing
                      VersionCase{"1.2.3", "", false, true},    //
                      VersionCase{"1.2.3", "1.x.4", false, true},      //
                      VersionCase{"1.2.3", "1.2.4beta", false, true},  //
                      VersionCase{"1.2.3", "1.-2.4", false, true},     //
                      VersionCase{"1.2.3", "1..4", false, true},       //
                      VersionCase{"1.2.3", "1.2.99999999999", false, true},  // beyond 32 bits
                      VersionCase{"1.2.3", "1. 2.4", false, true},     // white space inside is no number
                      VersionCase{"1.2.3", " 1.2.4", true},     // white space around is trimmed
                      VersionCase{"1.0.0", "1.0.1 ", true},     //
                      VersionCase{"1.0.0", "\t1.0.1\r\n", true}, //
                      VersionCase{" 1.0.1 ", "1.0.1", false},   //
                      VersionCase{"1.2.3", "2.x", true},        // decided before the bad part
                      VersionCase{"garbage", "9.9.9", false, true}));

TEST(VersionComparisonWarning, QuotesAtMostFortyCharactersOfTheText) {
  std::vector<std::string> warnings;
  const int id = engine::Debug::AddThreadedHandler([&](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Warning) warnings.push_back(message);
  });
  // The first parts are equal, so the second is needed, and its trailing x makes it no number. The
  // whole text is 1005 characters long, far more than the warning may repeat.
  const std::string offered = "1." + std::string(1000, '7') + "x.0";
  EXPECT_FALSE(MUpdateGame::IsNewerVersion("1.2.3", offered));
  // The length 5 keeps the NUL inside the text: '1', '.', NUL, '.' and '3'.
  EXPECT_FALSE(MUpdateGame::IsNewerVersion("1.2.3", std::string("1.\0.3", 5)));
  engine::Debug::RemoveThreadedHandler(id);
  ASSERT_EQ(warnings.size(), 2u);
  // The expected quotation is 40 characters between its quotes: "1.", 35 sevens and three dots.
  std::string quoted = offered.substr(0, 37);
  quoted.insert(0, 1, '"');
  quoted.append("...\"");
  EXPECT_NE(warnings[0].find(quoted), std::string::npos) << warnings[0];
  EXPECT_LT(warnings[0].size(), 120u);
  // The NUL is expected as the four visible characters \x00, so it cannot cut the message short.
  EXPECT_NE(warnings[1].find("\"1.\\x00.3\""), std::string::npos) << warnings[1];
}

class VersionGate : public game_testing::ServicesFixture {
 protected:
  // Counts the raise events since the test began or last set it to zero.
  int raised = 0;
  void OnRaise() { ++raised; }

  MUpdateGame& LoadComponents(GameCore& hub) {
    hub.LoadComponents();
    MUpdateGame* gate = BaseLoaderComponents::UpdateGame();
    EXPECT_NE(gate, nullptr);
    // The subscription comes after the loading, so a version that the gate takes while it loads is
    // not counted in raised; tests look at IsRaiseVersion for that.
    gate->OnRaiseVersion().Add(this, &VersionGate::OnRaise);
    return *gate;
  }
  std::string StoredVersion() {
    platform::PreferenceStore file = OpenStoreFile();
    return file.HasKey("version") ? file.GetString("version") : "(none)";
  }
};

TEST_F(VersionGate, WithTheConnectionOffTheInstalledVersionIsTakenAndTheGateStaysOpen) {
  GameCore& hub = StartHub();
  MUpdateGame& gate = LoadComponents(hub);
  EXPECT_TRUE(Logged(engine::LogType::Log, "CUpdateGame: TryUpdateData version: " + engine::Application::Version()));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Connection with server disabled!"));
  EXPECT_FALSE(gate.IsRaiseVersion());
  // Taking the installed version writes nothing by itself; the record appears only with the hub's
  // save below.
  EXPECT_EQ(StoredVersion(), "(none)");
  hub.Save(true, false);
  EXPECT_EQ(StoredVersion(), R"({"GameVersion":")" + engine::Application::Version() + R"("})");
}

TEST_F(VersionGate, ANewerServerVersionIsStoredAtOnceAndAnnouncedAnOlderOneOnlyRemembered) {
  GameCore& hub = StartHub();
  MUpdateGame& gate = LoadComponents(hub);

  // The answer is handed over directly, so it reaches the gate although the connection is off in
  // the shipped settings this test uses.
  hub.Network()->ReceivedResponse(R"({"version":"0.0.1","eventName":"x"})");
  EXPECT_FALSE(gate.IsRaiseVersion());
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(StoredVersion(), "(none)");

  hub.Network()->ReceivedResponse(R"({"version":"999.0.0","eventName":"x"})");
  EXPECT_TRUE(gate.IsRaiseVersion());
  EXPECT_EQ(raised, 1);
  // No save was called, so the gate itself wrote the record when the newer version came.
  EXPECT_EQ(StoredVersion(), R"({"GameVersion":"999.0.0"})");
  EXPECT_TRUE(Logged(engine::LogType::Log, "CUpdateGame: TryUpdateData version: 999.0.0"));
}

TEST_F(VersionGate, WithoutAnAnswerInThisProcessAStoredNewerVersionDoesNotCloseTheGate) {
  // The record is written before the hub starts, so it is already there when the component loads.
  // The gate stays open all the same, because a stored version alone does not count as an answer.
  platform::PreferenceStore::Shared().SetString("version", R"({"GameVersion":"999.0.0"})");
  GameCore& hub = StartHub();
  EXPECT_FALSE(LoadComponents(hub).IsRaiseVersion());
}

TEST_F(VersionGate, AfterARestartTheNewComponentTakesTheServersKeptRecordAtOnce) {
  Overlay("TAK/GlobalSettings", GlobalSettingsWith({{"connectionServerEnabled", true}}));
  GameCore& hub = StartHub();
  // This reference is good only until the restart below, which drops the component.
  MUpdateGame& first = LoadComponents(hub);
  EXPECT_TRUE(Logged(engine::LogType::Log, "Server Data is null"));
  EXPECT_FALSE(first.IsRaiseVersion());
  hub.Network()->ReceivedResponse(R"({"version":"999.0.0"})");
  EXPECT_TRUE(first.IsRaiseVersion());

  hub.RestartGame(false);
  CompleteTransition();
  // The old component has left the network's event: a new answer no longer reaches it.
  raised = 0;
  // The network client outlives the restart and keeps this answer, though no gate is listening. It
  // differs from the first one so that the stored version at the end shows which record was taken.
  hub.Network()->ReceivedResponse(R"({"version":"999.0.1"})");
  EXPECT_EQ(raised, 0);

  // Loading takes the kept 999.0.1 without a new answer, closes the new gate and stores the
  // version.
  MUpdateGame& second = LoadComponents(hub);
  EXPECT_TRUE(second.IsRaiseVersion());
  EXPECT_EQ(StoredVersion(), R"({"GameVersion":"999.0.1"})");
}

TEST_F(VersionGate, AnAnswerWithoutAVersionLeavesTheGateOpen) {
  Overlay("TAK/GlobalSettings", GlobalSettingsWith({{"connectionServerEnabled", true}}));
  GameCore& hub = StartHub();
  MUpdateGame& gate = LoadComponents(hub);
  hub.Network()->ReceivedResponse(R"({"eventName":"x"})");
  // The record exists, so its empty version is returned and not the installed one. An empty text
  // has no number to compare and is taken as not newer, as in the table's row with "".
  EXPECT_EQ(hub.Network()->GetGameVersion(), "");
  EXPECT_FALSE(gate.IsRaiseVersion());
}

}  // namespace
