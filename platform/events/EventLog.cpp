#include "platform/events/EventLog.h"

#include <fcntl.h>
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
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Debug::LogWarning("EventLog: cannot open " + path + ": " + std::strerror(errno));
    return;
  }
  // One write with O_APPEND: concurrent writers never interleave inside a line.
  const ssize_t written = write(fd, text.data(), text.size());
  if (written != static_cast<ssize_t>(text.size())) {
    engine::Debug::LogWarning("EventLog: cannot write " + path + ": " + std::strerror(errno));
  }
  close(fd);
}

}  // namespace platform
