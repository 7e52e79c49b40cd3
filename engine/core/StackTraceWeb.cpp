// The browser's own stack trace of the calling thread; the wasm function names come from the
// name section the build keeps.

#include "engine/core/StackTrace.h"

#include <emscripten.h>

#include <sstream>

namespace engine {

std::string CaptureStackTrace() {
  const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
  const int size = emscripten_get_callstack(flags, nullptr, 0);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  emscripten_get_callstack(flags, text.data(), size);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  // The first lines are this function and the log's own frames.
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("CaptureStackTrace") != std::string::npos || line.find("engine::Debug") != std::string::npos) continue;
    if (line.find_first_not_of(" \t") == std::string::npos || line.rfind("Error", 0) == 0) continue;
    out += line.substr(line.find_first_not_of(" \t")) + "\n";
  }
  return out;
}

}  // namespace engine
