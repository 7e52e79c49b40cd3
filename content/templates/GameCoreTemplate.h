#pragma once

namespace content {

// The hub's template, "GameCore".
void RegisterGameCoreTemplate();

}  // namespace content
