#pragma once

#include "app/Options.h"

namespace app {

// Runs the game without a window in frames of exactly 1/60 s; returns the process status.
int RunHeadless(const Options& options);

}  // namespace app
