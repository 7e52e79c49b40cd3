/*
 * Moves coins and looks between the player, the wardrobe and the catalogue, and logs the outcome.
 * BuyLook and OpenChest change the stored state first and log afterwards, so the logged balance is
 * the new one. NextLook, ChestsDue and KeysTowardNext only calculate.
 */
#include "game/player/WardrobeShop.h"

#include <algorithm>
#include <climits>

#include "platform/events/EventLog.h"

namespace Player {

namespace {

void Log(const nlohmann::ordered_json& fields) { platform::EventLog(WardrobeShop::kLogFile).Append(fields); }

}  // namespace

WardrobeShop::Buy WardrobeShop::BuyLook(IPlayer& player, IWardrobe& wardrobe, const WardrobeCatalog& catalog,
                                        const std::string& lookId) {
  const LookRow* look = catalog.Find(lookId);
  if (!look) return Buy::Unknown;
  if (wardrobe.Owns(lookId)) return Buy::AlreadyOwned;
  // A balance equal to the price is enough. A refusal returns before anything is changed or
  // logged.
  if (player.Currency() < look->Price) return Buy::TooDear;
  player.SetCurrency(player.Currency() - look->Price);
  wardrobe.Grant(lookId);
  wardrobe.Wear(lookId);
  Log({{"event", "buy"}, {"look", lookId}, {"price", look->Price}, {"balance", player.Currency()}});
  return Buy::Bought;
}

const LookRow* WardrobeShop::NextLook(const IWardrobe& wardrobe, const WardrobeCatalog& catalog) {
  for (const LookRow& look : catalog.Looks) {
    if (!wardrobe.Owns(look.Id)) return &look;
  }
  return nullptr;
}

// With 7 keys, one chest per 3 and 1 opened, 7 / 3 - 1 = 1 is due. More chests opened than earned
// gives 0.
int WardrobeShop::ChestsDue(int keys, int chestsOpened, const ChestRules& rules) {
  const int every = std::max(rules.Every, 1);
  return std::max(0, std::max(keys, 0) / every - std::max(chestsOpened, 0));
}

int WardrobeShop::KeysTowardNext(int keys, int chestsOpened, const ChestRules& rules) {
  const int every = std::max(rules.Every, 1);
  // With 7 keys, 3 per chest and 1 opened, 4 is clamped to 3, so the slots stay full while a chest
  // is due; after the second opening 1 remains. The wide type keeps the product from overflowing.
  const long long toward = static_cast<long long>(keys) - static_cast<long long>(every) * std::max(chestsOpened, 0);
  return static_cast<int>(std::clamp<long long>(toward, 0, every));
}

// Does not check that a chest is due; that is up to the caller.
WardrobeShop::Prize WardrobeShop::OpenChest(IPlayer& player, IWardrobe& wardrobe, const WardrobeCatalog& catalog,
                                            float roll, int pick) {
  Prize prize;
  wardrobe.SetChestsOpened(wardrobe.ChestsOpened() + 1);
  const LookRow* next = NextLook(wardrobe, catalog);
  // The strict comparison makes a chance of 0 win no look even on a roll of 0.
  if (next && roll < catalog.Chest.LookChance) {
    prize.lookId = next->Id;
    wardrobe.Grant(next->Id);
    wardrobe.Wear(next->Id);
    Log({{"event", "chest"}, {"look", next->Id}, {"coins", 0}, {"balance", player.Currency()}});
    return prize;
  }
  const auto& amounts = catalog.Chest.Coins;
  // A pick outside the list takes the nearest end: with three amounts, 5 gives the last and -1 the
  // first.
  prize.coins = amounts.empty() ? 0 : amounts[static_cast<size_t>(std::clamp<int>(pick, 0, static_cast<int>(amounts.size()) - 1))];
  // Added in a wider type and capped, so a huge balance stops at INT_MAX instead of overflowing.
  player.SetCurrency(static_cast<int>(std::min<long long>(static_cast<long long>(player.Currency()) + prize.coins, INT_MAX)));
  Log({{"event", "chest"}, {"coins", prize.coins}, {"balance", player.Currency()}});
  return prize;
}

void WardrobeShop::LogReward(const std::string& level, int coins, int balance) {
  Log({{"event", "reward"}, {"level", level}, {"coins", coins}, {"balance", balance}});
}

}  // namespace Player
