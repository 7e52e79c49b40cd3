#pragma once

#include <string>

#include "game/player/IPlayer.h"
#include "game/player/IWardrobe.h"
#include "game/player/WardrobeCatalog.h"

namespace Player {

// What the wardrobe and the key chest do to the player's coins and looks. Every change of the
// balance here is written to the economy log (economy.jsonl, next to the save), as are the level
// rewards, so that the balance can be traced: the sum of what was paid in less the prices.
class WardrobeShop {
 public:
  static constexpr const char* kLogFile = "economy.jsonl";

  enum class Buy { Bought, AlreadyOwned, Unknown, TooDear };
  // Pays the look's price and wears it.
  static Buy BuyLook(IPlayer& player, IWardrobe& wardrobe, const WardrobeCatalog& catalog, const std::string& lookId);

  // The first look in the catalogue's order not yet owned, or nullptr when all are.
  static const LookRow* NextLook(const IWardrobe& wardrobe, const WardrobeCatalog& catalog);

  // Chests earned by the keys and not opened yet.
  static int ChestsDue(int keys, int chestsOpened, const ChestRules& rules);
  // The keys shown in the slots: those towards the next chest.
  static int KeysTowardNext(int keys, int chestsOpened, const ChestRules& rules);

  struct Prize {
    int coins = 0;
    std::string lookId;  // a look won instead of coins
  };
  // Opens one chest: `roll` in [0, 1) picks a look (below LookChance, when one is left to win)
  // or the coins, `pick` which of the coin amounts. The prize is booked and worn (a look).
  static Prize OpenChest(IPlayer& player, IWardrobe& wardrobe, const WardrobeCatalog& catalog, float roll, int pick);

  // The reward of a won level, for the log (the level panel books it).
  static void LogReward(const std::string& level, int coins, int balance);
};

}  // namespace Player
