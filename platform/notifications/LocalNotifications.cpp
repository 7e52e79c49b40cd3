/*
 * Keeps the pending reminders in memory, mirrors them to a JSON file when they change, and passes
 * the due ones to a presenter on a worker thread. The constructor loads the file; after that
 * OnInput drives DeliverDue with the current time. Each due reminder becomes a posted task that
 * records the shown id, which DismissAll uses later. pending_ and channel_ stay with the calling
 * thread and shown_ is touched only inside posted tasks, so no lock is taken here.
 */
#include "platform/notifications/LocalNotifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/json/JsonRecord.h"
#include "platform/device/NotificationDevice.h"

namespace platform {
namespace {

// The shape of notifications.json.
struct NotificationsFile {
  // The field names are the member names in the file: after a rename, an older file's member is
  // ignored and the default is used.
  NotificationChannel channel;
  std::vector<LocalNotification> pending;
};
SKYSWING_RECORD(NotificationsFile, channel, pending)

// Writes the whole text to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader (or a crash) sees the old file or the new one, never a part.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
  // It has to be in the same folder, because a rename replaces the target atomically only within
  // one file system.
  const std::string temporary = path.string() + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  // Taken before close, which may overwrite errno.
  if (!written) error = std::strerror(errno);
  close(fd);
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    if (written) error = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  // The rename is an entry in the folder, so the folder is flushed too. A failure here is ignored,
  // as the new file is already in place.
  if (const int dir = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace

LocalNotifications::LocalNotifications()
    : LocalNotifications(std::filesystem::path(engine::Application::PersistentDataPath()) / kFileName,
                         DeviceNotificationPresenter()) {}

LocalNotifications::LocalNotifications(std::filesystem::path file, std::shared_ptr<NotificationPresenter> presenter)
    : file_(std::move(file)), presenter_(std::move(presenter)) {
  Load();
}

// Queued tasks capture `this`, so the worker is stopped while presenter_ and shown_ still exist.
LocalNotifications::~LocalNotifications() { worker_.Stop(); }

void LocalNotifications::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto loaded = JsonRecord::FromJson<NotificationsFile>(text, &error);
  if (!loaded) {
    engine::Debug::LogWarning("LocalNotifications: " + file_.string() + " is unreadable (" + error + "); starting with none");
    return;
  }
  // initialized_ stays false: reminders from the file can be delivered under this channel, while
  // Schedule still refuses new ones until Initialize.
  channel_ = loaded->channel;
  // Nobody showed these while the game was closed; shown now they would only be stale.
  const std::time_t now = std::time(nullptr);
  for (const auto& n : loaded->pending) {
    // Strictly later: with now at 1000, a reminder due at 1000 is dropped and one due at 1001 is
    // kept.
    if (n.deliveryTime > now) pending_.push_back(n);
  }
  if (pending_.size() != loaded->pending.size()) Save();
}

void LocalNotifications::Save() const {
  NotificationsFile contents{channel_, pending_};
  std::string error;
  if (!WriteAtomically(file_, JsonRecord::ToJson(contents), error)) {
    engine::Debug::LogWarning("LocalNotifications: cannot write " + file_.string() + ": " + error);
  }
}

void LocalNotifications::Initialize(NotificationChannel channel) {
  channel_ = std::move(channel);
  initialized_ = true;
  Save();
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
  if (!initialized_) {
    engine::Debug::LogWarning("LocalNotifications: a reminder was scheduled before the channel was made; dropped");
    return;
  }
  pending_.push_back(notification);
  Save();
}

void LocalNotifications::CancelAll() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

void LocalNotifications::DismissAll() {
  // Posted because shown_ belongs to the worker. The list is emptied so that a second call does
  // not close the same ids again.
  worker_.Post([this] {
    for (const std::uint32_t id : shown_) presenter_->Close(id);
    shown_.clear();
  });
}

void LocalNotifications::DeliverDue(std::time_t now) {
  // Moves the due reminders to the tail and keeps both groups in order. With now at 100, times 90,
  // 150, 100 become 150, 90, 100, and `due` points at 90.
  const auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                         [now](const LocalNotification& n) { return n.deliveryTime > now; });
  if (due == pending_.end()) return;
  std::vector<LocalNotification> toShow(std::make_move_iterator(due), std::make_move_iterator(pending_.end()));
  // The tail now holds moved-from reminders, so it must go before Save writes the list.
  pending_.erase(due, pending_.end());
  Save();
  // Each task gets its own copy, because Initialize may replace channel_ before the worker runs.
  const NotificationChannel channel = channel_;
  for (auto& n : toShow) {
    worker_.Post([this, n = std::move(n), channel] {
      // A reminder without an id is not retried; it has already left pending_ and the file.
      if (const auto id = presenter_->Show(n, channel)) shown_.push_back(*id);
    });
  }
}

void LocalNotifications::OnInput() {
  if (!pending_.empty()) DeliverDue(std::time(nullptr));
}

}  // namespace platform
