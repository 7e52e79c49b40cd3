#include "platform/events/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace platform {

EventLog::EventLog(std::string fileName) : fileName_(std::move(fileName)) {}

std::string EventLog::Path() const {
  return (std::filesystem::path(engine::Application::PersistentDataPath()) / fileName_).string();
}

std::string EventLog::UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void EventLog::Append(const nlohmann::ordered_json& fields) const {
  nlohmann::ordered_json line = {{"time", UtcNow()}};
  for (const auto& [key, value] : fields.items()) line[key] = value;
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  const std::string path = Path();
  const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Debug::LogWarning("EventLog: cannot open " + path + ": " + std::strerror(errno));
    return;
  }
  AppendLine(fd, path, text);
  close(fd);
}

void EventLog::AppendLine(int fd, const std::string& path, std::string text) {
  // A line torn by an earlier failure that could not be cut back must not swallow this one.
  struct stat info {};
  const off_t end = fstat(fd, &info) == 0 ? info.st_size : -1;
  char last = '\n';
  if (end > 0 && pread(fd, &last, 1, end - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');

  // One write with O_APPEND: concurrent writers never interleave inside a line. A short write
  // (a disk that fills, a file-size limit) is followed by one more to learn why.
  size_t written = 0;
  int error = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (written == text.size()) return;
  // Cut the fragment off so the file holds whole lines only; when that fails too, the next line
  // starts on a line of its own.
  if (written > 0 && end >= 0 && ftruncate(fd, end) != 0) error = error ? error : errno;
  engine::Debug::LogWarning("EventLog: cannot write " + path + ": wrote " + std::to_string(written) + " of " +
                            std::to_string(text.size()) + " bytes: " + std::strerror(error));
}

}  // namespace platform
