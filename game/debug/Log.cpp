#include "game/debug/Log.h"

namespace TAK::Main::DebugTools {

namespace {

// The first `limit` characters of UTF-8 text. A character is a code point here, so a cut never
// splits one and the drawn text stays valid.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && characters++ == limit) return text.substr(0, i);
  }
  return text;
}

}  // namespace

bool Log::Equals(const Log& log) const {
  return message == log.message && stackTrace == log.stackTrace && type == log.type;
}

std::string Log::GetTruncatedMessage() const {
  if (message.size() <= maxMessageLength) return message;
  return FirstCharacters(message, maxMessageLength);
}

std::string Log::GetTruncatedStackTrace() const {
  if (stackTrace.empty()) return stackTrace;
  if (type != engine::LogType::Exception) return {};
  return FirstCharacters(stackTrace, maxMessageLength);
}

}  // namespace TAK::Main::DebugTools
