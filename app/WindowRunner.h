#pragma once

#include "app/Options.h"

namespace app {

// Runs the game in a window with real frame times: each frame runs the engine's frame (which
// draws), takes the screenshots whose seconds have come, then shows the picture. Without a
// display it says so and returns 1.
int RunWindowed(const Options& options);

}  // namespace app
