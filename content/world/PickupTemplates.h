#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/world/Pickup.h"

namespace content {

// One row per kind of pickup: the word course files use for it, the game's type, the resource
// path of its template and the builder registered there. The course reader, the course builder
// and the template registration all walk this table; a new kind is a row here, its builder, its
// PickupType and its effect on the climber.
struct PickupKind {
  std::string_view word;
  Varko::Environment::Pickup::PickupType type;
  const char* templatePath;
  engine::GameObject* (*build)();
};

std::span<const PickupKind> PickupKinds();
// The row of a course word or of a type; nullptr when there is none.
const PickupKind* FindPickupKind(std::string_view word);
const PickupKind* FindPickupKind(Varko::Environment::Pickup::PickupType type);
// What is wrong with a table of kinds (a type without exactly one row, a word or a template path
// in two rows, a row without a template), or nothing when it holds.
std::string PickupKindsFault(std::span<const PickupKind> kinds);

// The course's pickups, placed from the course file: a yellow banana, a spinning gold coin and a
// purple key. Each pops in, bobs while "Appear" is on, pops away when taken and bursts into
// particles of its colour. The root carries the trigger and the Pickup; "Visual" is what moves.
inline constexpr const char* kBananaTemplate = "World/Banana";
inline constexpr const char* kCoinTemplate = "World/Coin";
inline constexpr const char* kKeyTemplate = "World/Key";

// Registers every kind's template. It first checks the table (each type exactly one row, each word
// and path once) and fails the run at start-up when it does not hold, naming the fault.
void RegisterPickupTemplates();

}  // namespace content
