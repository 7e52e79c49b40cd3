#pragma once

namespace content {

// Registers every scene builder, object template and settings asset of the game with the engine.
// Safe to call more than once.
void RegisterAll();

}  // namespace content
