#pragma once

#include <string>

#include "engine/core/Debug.h"

namespace TAK::Main::DebugTools {

// One captured log message; identical messages in a row are merged into one entry with a count.
struct Log {
  static constexpr std::size_t maxMessageLength = 16382;

  int count = 1;
  std::string message;
  std::string stackTrace;
  engine::LogType type = engine::LogType::Log;

  // Same message, trace and type; the count does not matter.
  bool Equals(const Log& log) const;
  // The message cut to maxMessageLength characters (never inside a character's bytes).
  std::string GetTruncatedMessage() const;
  // Only an exception shows its trace, cut like the message.
  std::string GetTruncatedStackTrace() const;
};

}  // namespace TAK::Main::DebugTools
