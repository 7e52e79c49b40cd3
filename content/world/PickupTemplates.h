#pragma once

namespace content {

// The course's pickups, placed from the course file: a yellow banana, a spinning gold coin and a
// purple key. Each pops in, bobs while "Appear" is on, pops away when taken and bursts into
// particles of its colour. The root carries the trigger and the Pickup; "Visual" is what moves.
inline constexpr const char* kBananaTemplate = "World/Banana";
inline constexpr const char* kCoinTemplate = "World/Coin";
inline constexpr const char* kKeyTemplate = "World/Key";

void RegisterPickupTemplates();

}  // namespace content
