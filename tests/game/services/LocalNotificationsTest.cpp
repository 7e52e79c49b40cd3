/*
 * Checks that reminders are scheduled when the game loses focus and withdrawn when it comes back
 * or starts again. The path runs from the settings asset through LocalNotificationsManager, a
 * component the hub adds in LoadComponents, to the platform's notification service, whose pending
 * list the tests read. The manager's `clock` is replaced with a fixed time, so delivery times can
 * be compared exactly. Order matters: overlay or content folder first, then the hub, then the
 * clock, then the focus change.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/core/GameCore.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/LocalNotificationsSettings.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/game/services/ServicesFixture.h"

using TAK::Main::Core::GameCore;
using TAK::Main::LocalNotifications::LocalNotificationsManager;
using TAK::Main::LocalNotifications::LocalNotificationsSettings;

namespace {

constexpr std::time_t kDay = 24 * 3600;

// A local time in mid-January, far from any change of summer time.
std::time_t LocalTime(int hour, int minute) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 15 January 2031; a tm_isdst of -1
  // leaves summer time to mktime. The allowed hours are local ones, so a time built this way tests
  // the same hour in whatever time zone the machine uses.
  t.tm_year = 2031 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 15;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class Reminders : public game_testing::ServicesFixture {
 protected:
  // The hub with its components loaded and the reminders' first frame done; the clock reads `now`.
  LocalNotificationsManager& Started(std::time_t now) {
    GameCore& hub = StartHub();
    hub.LoadComponents();
    Frames(1);
    auto* manager = hub.GetComponent<LocalNotificationsManager>();
    EXPECT_NE(manager, nullptr);
    // Set after the first frame, so the manager's start has already run without it. `now` is
    // captured by value because the manager keeps the lambda after this call returns.
    manager->clock = [now] { return now; };
    return *manager;
  }
  void Focus(bool gained) {
    input.Focus(gained);
    Frames(1);
  }
  static std::vector<std::time_t> Pending() {
    std::vector<std::time_t> times;
    // TryGetSystem gives null when the service was not created, and that reads as an empty list,
    // the same as a service with nothing pending.
    if (auto* service = engine::Runtime::TryGetSystem<platform::LocalNotifications>()) {
      for (const auto& n : service->Pending()) times.push_back(static_cast<std::time_t>(n.deliveryTime));
    }
    return times;
  }
  static nlohmann::ordered_json Entry(std::int64_t delay, int repeat) {
    return {{"titleID", "t"}, {"descriptionID", "d"}, {"RandomValue", 0}, {"ChangeCycle", false},
            {"Delay", delay}, {"Repeat", repeat}};
  }
  // A braced list of one element would make the element itself, not an array of it.
  static nlohmann::ordered_json Entries(std::initializer_list<nlohmann::ordered_json> entries) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& entry : entries) array.push_back(entry);
    return array;
  }
  // `start` and `end` are hours of the local day; with `limit` on, hour h is allowed when start <=
  // h < end.
  static nlohmann::ordered_json Settings(bool limit, int start, int end, const nlohmann::ordered_json& entries) {
    return {{"channelID", "test_channel"}, {"channelName", "Test"},  {"channelDescription", "Test reminders"},
            {"timeLimitEnable", limit},    {"timeLimitStart", start}, {"timeLimitEnd", end},
            {"notifications", entries}};
  }
};

struct HourCase {
  int hour;
  int minute;
  bool posted;
};

// GoogleTest finds this by name and uses it to print a case as 9:59 instead of its raw bytes.
void PrintTo(const HourCase& c, std::ostream* os) { *os << c.hour << ":" << c.minute; }

class ShippedReminders : public Reminders, public ::testing::WithParamInterface<HourCase> {};

// The shipped entries are one day with Repeat 2 and three days with Repeat 0, so day three occurs
// twice and both are kept. The offsets are whole days, so all four fall at the hour of leaving and
// the set is posted or dropped as a whole.
TEST_P(ShippedReminders, AFocusLossSchedulesThemWithinTheAllowedHours) {
  const HourCase& c = GetParam();
  const std::time_t now = LocalTime(c.hour, c.minute);
  Started(now);
  Focus(false);
  // One a day for three days, and the three-day one: all at the hour of leaving, 10:00 to 21:59.
  const std::vector<std::time_t> expected = c.posted ? std::vector<std::time_t>{now + kDay, now + 2 * kDay, now + 3 * kDay,
                                                                                now + 3 * kDay}
                                                     : std::vector<std::time_t>{};
  EXPECT_EQ(Pending(), expected);
}

INSTANTIATE_TEST_SUITE_P(Hours, ShippedReminders,
                         ::testing::Values(HourCase{9, 59, false}, HourCase{10, 0, true}, HourCase{12, 30, true},
                                           HourCase{21, 59, true}, HourCase{22, 0, false}, HourCase{22, 30, false},
                                           HourCase{3, 0, false}),
                         [](const auto& info) {
                           // A colon is not allowed in a test name, so 9:59 becomes At9h59.
                           return "At" + std::to_string(info.param.hour) + "h" + std::to_string(info.param.minute);
                         });

TEST_F(Reminders, EntriesInOrderEachRepeatedAndTheirHoursChecked) {
  struct Case {
    const char* name;
    nlohmann::ordered_json settings;
    int hour;
    std::vector<std::time_t> offsets;
  };
  const std::time_t h = 3600;
  // An entry is tried Repeat + 1 times, at Delay, 2 * Delay and so on from `now`: two hours with
  // Repeat 1 gives 2h and 4h, and -1 gives none. The expected list is in the order of scheduling,
  // not of time. An equal start and end leave no allowed hour, and a start after the end does not
  // wrap past midnight: 23:00 is refused for 22 to 10.
  const std::vector<Case> cases = {
      {"repeat 0: one", Settings(false, 0, 24, Entries({Entry(kDay, 0)})), 12, {kDay}},
      {"negative repeat: none", Settings(false, 0, 24, Entries({Entry(kDay, -1)})), 12, {}},
      {"two entries: the first one's first", Settings(false, 0, 24, Entries({Entry(2 * h, 1), Entry(h, 1)})), 12,
       {2 * h, 4 * h, h, 2 * h}},
      {"a dropped reminder does not stop its entry", Settings(true, 10, 22, Entries({Entry(6 * h, 3)})), 9,
       {6 * h, 12 * h}},  // 15:00 and 21:00 posted, 03:00 and 09:00 of the next day dropped
      {"start at the end: every hour forbidden", Settings(true, 12, 12, Entries({Entry(kDay, 2)})), 12, {}},
      {"start after the end", Settings(true, 22, 10, Entries({Entry(kDay, 2)})), 23, {}},
      {"no limit: any hour", Settings(false, 10, 22, Entries({Entry(kDay, 0)})), 3, {kDay}},
      {"no entries", Settings(false, 0, 24, nlohmann::ordered_json::array()), 12, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings are loaded once, so each case needs a new engine, with its overlay in place before
    // the hub starts.
    FreshEngine();
    Overlay("LocalNotificationsSettings", c.settings);
    const std::time_t now = LocalTime(c.hour, 0);
    Started(now);
    Focus(false);
    std::vector<std::time_t> expected;
    for (std::time_t offset : c.offsets) expected.push_back(now + offset);
    EXPECT_EQ(Pending(), expected);
  }
}

TEST_F(Reminders, ARemindersTitleBodyIconsAndChannelAreTheGames) {
  Started(LocalTime(12, 0));
  Focus(false);
  const auto& service = engine::Runtime::GetSystem<platform::LocalNotifications>();
  ASSERT_FALSE(service.Pending().empty());
  for (const auto& n : service.Pending()) {
    EXPECT_EQ(n.title, engine::Application::ProductName());
    EXPECT_EQ(n.body, "It's time to conquer skyscrapers again!");
    EXPECT_EQ(n.smallIcon, "icon_small");
    EXPECT_EQ(n.largeIcon, "icon_large");
  }
  EXPECT_TRUE(service.IsInitialized());
  // The channel is checked in the file that the service stores in the data folder.
  std::ifstream file(data_.Path() / platform::LocalNotifications::kFileName);
  const auto stored = nlohmann::json::parse(file);
  EXPECT_EQ(stored["channel"]["id"], "skyswing_reminders");
}

TEST_F(Reminders, OneStayInTheBackgroundSchedulesOnceAndComingBackWithdrawsAll) {
  const std::time_t now = LocalTime(12, 0);
  Started(now);
  Focus(false);
  const std::vector<std::time_t> once = Pending();
  ASSERT_FALSE(once.empty());
  Focus(false);  // quitting from the background reports a second loss
  EXPECT_EQ(Pending(), once);
  Focus(true);
  EXPECT_TRUE(Pending().empty());
  Focus(false);
  EXPECT_EQ(Pending(), once);
}

TEST_F(Reminders, QuittingThroughExitGameSchedulesBeforeTheEnd) {
  Started(LocalTime(12, 0));
  // No frame runs after this call, so the reminders have to be scheduled inside it.
  GameCore::ExitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FALSE(Pending().empty());
}

TEST_F(Reminders, RemindersLeftByAnEarlierRunAreWithdrawnAtTheStart) {
  auto& service = engine::Runtime::GetSystem<platform::LocalNotifications>();
  service.Initialize({"skyswing_reminders", "old", "old"});
  service.Schedule({"Skyswing", "left over", static_cast<std::int64_t>(std::time(nullptr)) + kDay, "", ""});
  // Without this check the test would also pass if there had been nothing to withdraw.
  ASSERT_FALSE(Pending().empty());
  Started(LocalTime(12, 0));
  EXPECT_TRUE(Pending().empty());
}

TEST_F(Reminders, TheComponentIsAddedOncePerProcessAndSurvivesARestart) {
  GameCore& hub = StartHub();
  hub.LoadComponents();
  auto* manager = hub.GetComponent<LocalNotificationsManager>();
  ASSERT_NE(manager, nullptr);
  hub.RestartGame(false);
  CompleteTransition();
  // A second manager here would schedule each reminder twice. The old pointer is used again below,
  // which relies on the component outliving the restart.
  hub.LoadComponents();
  EXPECT_EQ(hub.gameObject().GetComponents<LocalNotificationsManager>().size(), 1u);
  manager->clock = [] { return LocalTime(12, 0); };
  Focus(false);
  EXPECT_FALSE(Pending().empty());
}

TEST_F(Reminders, WithoutTheSettingsAssetTheComponentDoesNothing) {
  testing_support::TempDir emptyContent;
  const std::string shipped = engine::Resources::ContentDir();
  engine::Resources::SetContentDir(emptyContent.Path().string());
  // Started still expects a manager: the component is added without the asset, but it does not
  // even create the service.
  Started(LocalTime(12, 0));
  Focus(false);
  Focus(true);
  EXPECT_EQ(engine::Runtime::TryGetSystem<platform::LocalNotifications>(), nullptr);
  engine::Resources::SetContentDir(shipped);
}

// This test has no fixture, so it resets the engine itself, before and after.
TEST(RemindersSettings, IsForbiddenOnlyOutsideTheAllowedHoursWhenTheLimitIsOn) {
  // Through the shipped asset's own reader: the limit 10 to 22.
  engine::Runtime::Reset();
  const LocalNotificationsSettings* settings = LocalNotificationsSettings::Instance();
  ASSERT_NE(settings, nullptr);
  // The hour decides, not the minute: 9:59 is hour 9 and forbidden, 21:59 is hour 21 and allowed,
  // and at 22:00 the forbidden hours begin again.
  for (const auto& [hour, minute, forbidden] : std::vector<std::tuple<int, int, bool>>{
           {0, 0, true}, {9, 59, true}, {10, 0, false}, {15, 0, false}, {21, 59, false}, {22, 0, true}, {23, 59, true}}) {
    EXPECT_EQ(settings->IsForbidden(LocalTime(hour, minute)), forbidden) << hour << ":" << minute;
  }
  engine::Runtime::Reset();
}

}  // namespace
