#include "platform/text/LogExcerpt.h"

#include <cstdio>

namespace platform {
namespace {

// The next character of `text` from `i` as it is written in an excerpt, and the bytes it took.
std::pair<std::string, size_t> Printed(std::string_view text, size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x20 || b == 0x7F) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
    return {escaped, 1};
  }
  size_t length = 1;
  if (b >= 0xC0) {
    while (length < 4 && i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
  }
  return {std::string(text.substr(i, length)), length};
}

size_t Width(const std::string& printed) { return printed.size() > 1 && printed[0] == '\\' ? printed.size() : 1; }

}  // namespace

std::string LogExcerpt(std::string_view text, size_t limit) {
  static constexpr std::string_view kCut = "...";
  std::string whole, kept;  // all that fits in `limit`, and all that fits beside the cut mark
  size_t width = 0, i = 0;
  const size_t keptLimit = limit > kCut.size() ? limit - kCut.size() : 0;
  while (i < text.size()) {
    auto [printed, bytes] = Printed(text, i);
    width += Width(printed);
    if (width > limit) return kept + std::string(kCut.substr(0, limit - keptLimit));
    if (width <= keptLimit) kept += printed;
    whole += printed;
    i += bytes;
  }
  return whole;
}

}  // namespace platform
