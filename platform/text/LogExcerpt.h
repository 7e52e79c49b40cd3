#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A short, printable excerpt of text from outside for a log line: control bytes written as \xNN,
// at most `limit` characters, a cut one ending in "...". UTF-8 sequences are never split.
std::string LogExcerpt(std::string_view text, size_t limit);

}  // namespace platform
