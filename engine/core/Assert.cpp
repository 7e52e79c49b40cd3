/*
 * Logs a failed engine check before any abort, so the message is written even when the process
 * ends, and picks by build whether it does.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

bool BrokenRulesAbort() {
#if defined(SKYSWING_SANITIZE) || !defined(NDEBUG)
  return true;
#else
  return false;
#endif
}

void ReportBrokenRule(const char* file, int line, const char* condition, std::string_view message, bool abort) {
  Debug::LogAssertion(std::string(file) + ":" + std::to_string(line) + ": " + std::string(message) + " (" + condition + ")");
  if (abort) std::abort();
}

}  // namespace engine
