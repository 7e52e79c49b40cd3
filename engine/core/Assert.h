#pragma once

#include <string_view>

namespace engine {

// True where a broken rule stops the program at its cause: Debug and sanitizer builds.
bool BrokenRulesAbort();

// Logs "[assert] <file>:<line>: <message> (<condition>)", then stops the program when `abort` is
// true and returns otherwise. SKYSWING_ASSERT calls it with BrokenRulesAbort().
void ReportBrokenRule(const char* file, int line, const char* condition, std::string_view message, bool abort);

}  // namespace engine

// A rule the engine keeps for itself (a list index in step with its list, a bounded number of
// rounds). Outside input never reaches it: a bad asset, a wrong call from game code or a missing
// file gets a clear error instead. The message is built only when the rule is broken. In Release
// the program logs the breach and carries on, as it did before the check.
#define SKYSWING_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)        \
               : ::engine::ReportBrokenRule(__FILE__, __LINE__, #condition, (message), ::engine::BrokenRulesAbort()))
