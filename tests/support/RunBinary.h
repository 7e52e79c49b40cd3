#pragma once

#include <string>

#include "support/Shell.h"

namespace testing_support {

using RunResult = Outcome;

// Runs the game binary with arguments the test built (paths from the test's own temp folders).
inline RunResult RunSkyswing(const std::string& args) { return Shell(Quoted(SKYSWING_BINARY) + " " + args); }

}  // namespace testing_support
