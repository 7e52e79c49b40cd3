#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// Larger than any script a person or a test writes; a bigger file is a mistake, not a script.
inline constexpr std::size_t kMostScriptBytes = 1024 * 1024;

// The text of an input script file: a regular file of at most kMostScriptBytes. Anything else (a
// folder, a device, a pipe that would block, a file too big) gives nothing and `error` says why.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

}  // namespace app
