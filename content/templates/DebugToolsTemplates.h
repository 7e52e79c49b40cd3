#pragma once

namespace content {

// The cheat panel ("Cheater") and the log window ("TAK/Console") of test builds.
void RegisterDebugToolsTemplates();

}  // namespace content
