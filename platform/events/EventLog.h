#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// An append-only file of JSON lines in the data folder, one event a line, each starting with
// its UTC time. Other tools read these files, so a line is written whole, in one append.
class EventLog {
 public:
  explicit EventLog(std::string fileName);

  // Appends {"time":"<UTC now>", ...fields}; a write that fails is logged as a warning.
  void Append(const nlohmann::ordered_json& fields) const;

  // The path in the current data folder.
  std::string Path() const;

  // "2026-12-23T10:00:00Z" for the current moment.
  static std::string UtcNow();

 private:
  // Appends `text` to the open file; a partial write is cut back to the old end and reported.
  static void AppendLine(int fd, const std::string& path, std::string text);

  std::string fileName_;
};

}  // namespace platform
