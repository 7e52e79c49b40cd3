/*
 * Tests the life of a reminder: scheduled, written to a JSON file, shown when due, and closed or
 * cancelled. The fixture gives the service a temporary file and a recording presenter, so a test
 * can look at three places: the service's pending list, the file and the presenter's records.
 * Showing and closing happen on a worker thread, so the records are guarded by a mutex and read
 * through waiting calls. Tests that expect no call at all destroy the service first, which waits
 * for the worker. Reopening the service on the same file plays the part of a restart.
 */
#include "platform/notifications/LocalNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "tests/platform/support/LogCapture.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Records what the service asks of the desktop.
class FakePresenter : public NotificationPresenter {
 public:
  // The request is recorded before the answer is chosen, so a refused notification still counts in
  // Shown(). Successful ones get the ids 7, 8, 9 and so on, and a refusal uses up no id.
  std::optional<std::uint32_t> Show(const LocalNotification& n, const NotificationChannel& channel) override {
    std::lock_guard lock(mutex_);
    shown_.push_back(n.title + "@" + channel.id);
    changed_.notify_all();
    if (!answers) return std::nullopt;
    return nextId_++;
  }
  void Close(std::uint32_t id) override {
    std::lock_guard lock(mutex_);
    closed_.push_back(id);
    changed_.notify_all();
  }

  // Waits (bounded) until the counts are reached, then returns the records.
  std::vector<std::string> Shown(size_t atLeast) {
    // A timeout is not reported: after five seconds the records are returned as they are, and the
    // caller's comparison fails. With atLeast 0 the condition already holds, so the call returns
    // at once.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return shown_.size() >= atLeast; });
    return shown_;
  }
  std::vector<std::uint32_t> Closed(size_t atLeast) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return closed_.size() >= atLeast; });
    return closed_;
  }

  // Atomic because a test sets it without taking the mutex, while Show reads it on the service's
  // worker.
  std::atomic<bool> answers{true};

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> shown_;
  std::vector<std::uint32_t> closed_;
  std::uint32_t nextId_ = 7;
};

Json ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return Json::parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

class LocalNotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<LocalNotifications> Open() { return std::make_unique<LocalNotifications>(file, presenter); }

  LocalNotification Reminder(const std::string& title, std::int64_t at) const {
    return {title, "It's time to conquer skyscrapers again!", at, "icon_small", "icon_large"};
  }

  const NotificationChannel channel{"skyswing-reminders", "Reminders", "Come back and climb"};
  // Taken once per test, so that the times in a test and in its expectations share one base
  // however long the test runs.
  const std::int64_t now = std::time(nullptr);
  // Must stay declared before file, whose initializer uses it. Members are destroyed in reverse
  // order, so the folder also outlives the presenter.
  testing_support::TempDir dir;
  std::filesystem::path file = dir / LocalNotifications::kFileName;
  // Shared with the service, so the records can still be read after a test has destroyed the
  // service.
  std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
};

TEST_F(LocalNotificationsTest, ScheduledRemindersArePersistedInOrderAndReadBack) {
  {
    auto service = Open();
    service->Initialize(channel);
    service->Schedule(Reminder("first", now + 86400));
    service->Schedule(Reminder("second", now + 2 * 86400));
  }
  const Json json = ReadFile(file);
  EXPECT_EQ(json["channel"]["id"], "skyswing-reminders");
  EXPECT_EQ(json["channel"]["name"], "Reminders");
  ASSERT_EQ(json["pending"].size(), 2u);
  // The dumped text is compared, and ordered_json keeps insertion order, so this fixes the order
  // of the fields as well as their values.
  EXPECT_EQ(json["pending"][0].dump(),
            Json({{"title", "first"},
                  {"body", "It's time to conquer skyscrapers again!"},
                  {"deliveryTime", now + 86400},
                  {"smallIcon", "icon_small"},
                  {"largeIcon", "icon_large"}})
                .dump());
  EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp"));

  auto reopened = Open();
  ASSERT_EQ(reopened->Pending().size(), 2u);
  EXPECT_EQ(reopened->Pending()[1].title, "second");
  EXPECT_EQ(reopened->Pending()[1].deliveryTime, now + 2 * 86400);
}

TEST_F(LocalNotificationsTest, CancelAllClearsPendingInMemoryAndOnDisk) {
  auto service = Open();
  service->Initialize(channel);
  service->Schedule(Reminder("a", now + 100));
  service->Schedule(Reminder("b", now + 200));
  service->CancelAll();
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_TRUE(ReadFile(file)["pending"].empty());
  // Both reminders would be due by now + 1000, so a reminder that survived CancelAll would be
  // shown here. Destroying the service before the check lets the worker finish, which makes an
  // empty record conclusive.
  service->DeliverDue(now + 1000);
  service.reset();
  EXPECT_TRUE(presenter->Shown(0).empty());
  EXPECT_TRUE(Open()->Pending().empty());
}

TEST_F(LocalNotificationsTest, DueRemindersAreShownOnceInTheirChannelAndLeaveTheFile) {
  auto service = Open();
  service->Initialize(channel);
  service->Schedule(Reminder("later", now + 1000));
  service->Schedule(Reminder("soon", now + 100));
  // Three checks around the due time of "soon": one second early shows nothing, the exact second
  // shows it, and one second later must not show it again. "later" was scheduled first but is due
  // last, so delivery goes by time and not by position.
  service->DeliverDue(now + 99);
  service->DeliverDue(now + 100);
  service->DeliverDue(now + 101);
  EXPECT_EQ(presenter->Shown(1), (std::vector<std::string>{"soon@skyswing-reminders"}));
  ASSERT_EQ(service->Pending().size(), 1u);
  EXPECT_EQ(service->Pending()[0].title, "later");
  ASSERT_EQ(ReadFile(file)["pending"].size(), 1u);
  EXPECT_EQ(ReadFile(file)["pending"][0]["title"], "later");
}

TEST_F(LocalNotificationsTest, DismissAllClosesWhatWasShownAndOnlyThat) {
  auto service = Open();
  service->Initialize(channel);
  service->Schedule(Reminder("a", now - 1));
  service->Schedule(Reminder("b", now - 1));
  service->OnInput();  // the frame's check: both are due
  ASSERT_EQ(presenter->Shown(2).size(), 2u);
  service->DismissAll();
  // The presenter numbered the two notifications 7 and 8, so these are the ids the service must
  // hand back, in the order shown.
  EXPECT_EQ(presenter->Closed(2), (std::vector<std::uint32_t>{7, 8}));
  service->DismissAll();  // nothing left to close
  service->Schedule(Reminder("c", now - 1));
  service->OnInput();
  ASSERT_EQ(presenter->Shown(3).size(), 3u);
  service->DismissAll();
  // Had the second DismissAll closed 7 and 8 again, they would appear twice in this list.
  EXPECT_EQ(presenter->Closed(3), (std::vector<std::uint32_t>{7, 8, 9}));
}

TEST_F(LocalNotificationsTest, WithoutAnAnsweringServiceRemindersAreDroppedQuietly) {
  presenter->answers = false;
  testing::LogCapture log;
  auto service = Open();
  service->Initialize(channel);
  service->Schedule(Reminder("a", now - 1));
  service->OnInput();
  ASSERT_EQ(presenter->Shown(1).size(), 1u);
  EXPECT_TRUE(service->Pending().empty());
  service->DismissAll();
  service.reset();  // waits for the worker
  // A refused Show returned no id, so DismissAll has nothing to close.
  EXPECT_TRUE(presenter->Closed(0).empty());
  EXPECT_TRUE(log.Entries().empty()) << log.All();
}

TEST_F(LocalNotificationsTest, SchedulingBeforeTheChannelIsRefused) {
  testing::LogCapture log;
  auto service = Open();
  service->Schedule(Reminder("early", now + 100));
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_FALSE(service->IsInitialized());
  service->Initialize(channel);
  EXPECT_TRUE(service->IsInitialized());
}

TEST_F(LocalNotificationsTest, RemindersThatFellDueWhileTheGameWasClosedAreDroppedOnLoad) {
  {
    auto service = Open();
    service->Initialize(channel);
    service->Schedule(Reminder("missed", now - 3600));
    service->Schedule(Reminder("ahead", now + 3600));
    // The game ends before the next frame's check.
  }
  auto reopened = Open();
  ASSERT_EQ(reopened->Pending().size(), 1u);
  EXPECT_EQ(reopened->Pending()[0].title, "ahead");
  // The missed reminder is gone from the file too, although nothing has been scheduled since
  // reopening: loading itself rewrites the file.
  ASSERT_EQ(ReadFile(file)["pending"].size(), 1u);
  // Left over from the earlier run: shown in the channel the file names.
  reopened->DeliverDue(now + 3600);
  EXPECT_EQ(presenter->Shown(1), (std::vector<std::string>{"ahead@skyswing-reminders"}));
}

TEST_F(LocalNotificationsTest, UnreadableFileStartsEmptyWithAWarningAndIsReplaced) {
  { std::ofstream(file) << "{\"pending\": [ broken"; }
  testing::LogCapture log;
  auto service = Open();
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.All();
  service->Initialize(channel);
  service->Schedule(Reminder("a", now + 100));
  EXPECT_EQ(ReadFile(file)["pending"].size(), 1u);
}

TEST_F(LocalNotificationsTest, TheEngineSystemKeepsItsFileInTheDataFolder) {
  // The path has to be set before the first GetSystem call, because the service finds its file
  // through it. Both are global state that outlives the fixture, so they are reset at the end for
  // the tests that follow.
  engine::Application::SetPersistentDataPath(dir.Path().string());
  auto& service = engine::Runtime::GetSystem<LocalNotifications>();
  EXPECT_EQ(&service, &engine::Runtime::GetSystem<LocalNotifications>());
  service.Initialize(channel);
  service.Schedule(Reminder("a", now + 86400));
  EXPECT_EQ(ReadFile(file)["pending"].size(), 1u);
  engine::Runtime::Reset();
  engine::Application::Reset();
}

}  // namespace
}  // namespace platform
