/*
 * Checks the rules of the wardrobe shop: buying looks, earning and opening chests, logging the
 * economy, and validating the catalogue. The shop's functions take the player, the wardrobe and
 * the catalogue as arguments, so most tests run them on in-memory fakes and a small fixed
 * catalogue, then read the balance, the owned looks and the worn look directly from the fakes. The
 * log is checked by reading its file back, and the last tests load the catalogue that ships with
 * the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/player/WardrobeCatalog.h"
#include "game/player/WardrobeShop.h"
#include "engine/core/Resources.h"
#include "platform/events/EventLog.h"
#include "tests/game/support/GameFixture.h"

namespace {

using Player::WardrobeShop;

// Progress and wardrobe in memory, as the game's components hold them.
struct FakePlayer : Player::IPlayer {
  int level = 0, currency = 0, keys = 0;
  bool tutorial = false;
  int Level() const override { return level; }
  void SetLevel(int v) override { level = v; }
  int Currency() const override { return currency; }
  void SetCurrency(int v) override { currency = v; }
  int Keys() const override { return keys; }
  void SetKeys(int v) override { keys = v; }
  bool TutorialStart() const override { return tutorial; }
  void SetTutorialStart(bool v) override { tutorial = v; }
};

struct FakeWardrobe : Player::IWardrobe {
  std::vector<std::string> owned{"classic"};
  std::string worn = "classic";
  int chests = 0;
  bool Owns(const std::string& id) const override { return std::find(owned.begin(), owned.end(), id) != owned.end(); }
  // Granting an owned look again adds no second entry.
  void Grant(const std::string& id) override {
    if (!Owns(id)) owned.push_back(id);
  }
  std::string Worn() const override { return worn; }
  // Refuses a look that isn't owned and keeps the worn one, so a purchase has to grant the look
  // before wearing it.
  bool Wear(const std::string& id) override {
    if (!Owns(id)) return false;
    worn = id;
    return true;
  }
  int ChestsOpened() const override { return chests; }
  void SetChestsOpened(int v) override { chests = v; }
};

// Small enough to follow by hand: a free default and looks at 80 and 150, a chest at every 3 keys,
// coin prizes of 60 or 90, and a 0.5 that separates the rolls winning a look from those paying
// coins.
Player::WardrobeCatalog Catalog() {
  Player::WardrobeCatalog catalog;
  catalog.Looks = {{"classic", "Classic", 0}, {"a", "A", 80}, {"b", "B", 150}};
  catalog.Chest = {3, {60, 90}, 0.5f};
  return catalog;
}

class Shop : public game_testing::GameFixture {
 protected:
  // Reads the log afresh on each call, one JSON object to a line. A file that can't be opened
  // gives an empty list, and a line that isn't valid JSON throws and fails the test.
  std::vector<nlohmann::json> Economy() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(platform::EventLog(WardrobeShop::kLogFile).Path());
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  FakePlayer player;
  FakeWardrobe wardrobe;
  Player::WardrobeCatalog catalog = Catalog();
};

TEST_F(Shop, ABuyPaysThePriceAndWearsTheLookAndNothingElseChangesAnything) {
  struct Case {
    const char* look;
    int balance;
    WardrobeShop::Buy result;
    int balanceAfter;
  };
  const Case cases[] = {
      {"a", 100, WardrobeShop::Buy::Bought, 20},
      {"a", 80, WardrobeShop::Buy::Bought, 0},       // exactly enough
      {"a", 79, WardrobeShop::Buy::TooDear, 79},
      {"classic", 500, WardrobeShop::Buy::AlreadyOwned, 500},
      {"zzz", 500, WardrobeShop::Buy::Unknown, 500},
  };
  // Each case gets its own player and wardrobe, so a look bought in one is not already owned in
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.look) + " with " + std::to_string(c.balance));
    FakePlayer p;
    FakeWardrobe w;
    p.currency = c.balance;
    EXPECT_EQ(WardrobeShop::BuyLook(p, w, catalog, c.look), c.result);
    EXPECT_EQ(p.currency, c.balanceAfter);
    const bool bought = c.result == WardrobeShop::Buy::Bought;
    EXPECT_EQ(w.Owns(c.look), bought || c.result == WardrobeShop::Buy::AlreadyOwned);
    EXPECT_EQ(w.worn, bought ? std::string(c.look) : "classic");
  }
}

// The expected values follow keys / 3 - opened for the chests due and keys - 3 * opened, held
// between 0 and 3, for the slots. With 7 keys and none opened, two chests are due and the slots
// show a full 3; with 4 keys and one opened, none is due and one slot is filled. Negative keys
// count as none.
TEST_F(Shop, ChestsComeAtEachMultipleOfTheKeysAndTheSlotsCountTowardsTheNext) {
  const Player::ChestRules rules{3, {60}, 0.0f};
  struct Case {
    int keys, opened, due, toward;
  };
  const Case cases[] = {{0, 0, 0, 0}, {2, 0, 0, 2}, {3, 0, 1, 3}, {4, 1, 0, 1},
                        {6, 1, 1, 3}, {7, 0, 2, 3}, {9, 3, 0, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys) + " keys, " + std::to_string(c.opened) + " opened");
    EXPECT_EQ(WardrobeShop::ChestsDue(c.keys, c.opened, rules), c.due);
    EXPECT_EQ(WardrobeShop::KeysTowardNext(c.keys, c.opened, rules), c.toward);
  }
}

// The last two arguments are the roll and the index of the coin prize. Roll 0.2 wins "a", the
// first look not owned, and puts it on without paying coins. Roll 0.7 pays prize 1, which is 90.
// Once "b" is owned too, even roll 0 pays coins, and index 7 falls back to the last prize, again
// 90. All three openings are counted, whatever they paid.
TEST_F(Shop, AChestPaysTheNextLookOnALowRollElseCoinsAndCoinsOnceEveryLookIsOwned) {
  WardrobeShop::Prize prize = WardrobeShop::OpenChest(player, wardrobe, catalog, 0.2f, 0);
  EXPECT_EQ(prize.lookId, "a");
  EXPECT_EQ(wardrobe.worn, "a");
  EXPECT_EQ(player.currency, 0);
  prize = WardrobeShop::OpenChest(player, wardrobe, catalog, 0.7f, 1);
  EXPECT_EQ(prize.coins, 90);
  EXPECT_EQ(player.currency, 90);
  wardrobe.Grant("b");
  prize = WardrobeShop::OpenChest(player, wardrobe, catalog, 0.0f, 7);  // nothing left to win; the pick is held in range
  EXPECT_TRUE(prize.lookId.empty());
  EXPECT_EQ(prize.coins, 90);
  EXPECT_EQ(wardrobe.chests, 3);
}

TEST_F(Shop, TheEconomyLogTracesTheBalanceAsRewardsLessPrices) {
  // The argument itself pays the 100 coins in, and the balance logged is the one after it. From
  // there the balance goes 100, 20 after buying "a" for 80, then 80 after the chest's 60 coins.
  // That can't pay the 150 for "b", so three entries remain.
  WardrobeShop::LogReward("level001", 100, player.currency += 100);
  WardrobeShop::BuyLook(player, wardrobe, catalog, "a");
  WardrobeShop::OpenChest(player, wardrobe, catalog, 0.9f, 0);
  WardrobeShop::BuyLook(player, wardrobe, catalog, "b");  // too dear: not logged
  long long paidIn = 0, prices = 0;
  for (const nlohmann::json& e : Economy()) {
    if (e["event"] == "buy") prices += e["price"].get<int>();
    else paidIn += e["coins"].get<int>();
    EXPECT_EQ(e["balance"].get<int>(), paidIn - prices) << e.dump();
  }
  EXPECT_EQ(Economy().size(), 3u);
  EXPECT_EQ(player.currency, 80);
}

TEST(WardrobeCatalogRules, ACatalogueThatCannotHoldIsNamed) {
  struct Case {
    const char* what;
    void (*spoil)(Player::WardrobeCatalog&);
    const char* problem;
  };
  const Case cases[] = {
      {"no looks", [](Player::WardrobeCatalog& c) { c.Looks.clear(); }, "no looks"},
      {"priced default", [](Player::WardrobeCatalog& c) { c.Looks[0].Price = 5; }, "must be free"},
      {"repeated id", [](Player::WardrobeCatalog& c) { c.Looks[2].Id = "a"; }, "\"a\" is listed twice"},
      {"negative price", [](Player::WardrobeCatalog& c) { c.Looks[1].Price = -1; }, "negative price"},
      {"no id", [](Player::WardrobeCatalog& c) { c.Looks[1].Id.clear(); }, "no id"},
      {"chest every 0", [](Player::WardrobeCatalog& c) { c.Chest.Every = 0; }, "Every"},
      {"chest without coins", [](Player::WardrobeCatalog& c) { c.Chest.Coins.clear(); }, "pays no coins"},
  };
  // The unspoiled catalogue has to be free of problems, so that whatever is reported in the loop
  // comes from the one field each case changes.
  EXPECT_FALSE(Catalog().Problem().has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player::WardrobeCatalog catalog = Catalog();
    c.spoil(catalog);
    ASSERT_TRUE(catalog.Problem().has_value());
    EXPECT_NE(catalog.Problem()->find(c.problem), std::string::npos) << *catalog.Problem();
  }
}

TEST(WardrobeCatalogRules, LookColoursAreSixHexDigitsElseTheFallback) {
  const engine::Color fallback = engine::Color::black();
  EXPECT_EQ(Player::LookColor("#FF8000", fallback), engine::Color::FromHex(0xFF8000));
  EXPECT_EQ(Player::LookColor("#ff8000", fallback), engine::Color::FromHex(0xFF8000));
  // In turn: no hash sign, one digit too few, one too many, letters that aren't hex digits, and
  // nothing at all.
  for (const char* bad : {"FF8000", "#FF800", "#FF80000", "#GG8000", ""}) {
    EXPECT_EQ(Player::LookColor(bad, fallback), fallback) << bad;
  }
}

class ShippedWardrobe : public game_testing::GameFixture {};

TEST_F(ShippedWardrobe, OffersAtLeastEightPricedLooksOnARisingCurveOfEveryPart) {
  const Player::WardrobeCatalog& catalog = Player::WardrobeCatalog::Instance();
  EXPECT_FALSE(Logged(engine::LogType::Error, "Wardrobe"));
  ASSERT_GE(catalog.Looks.size(), 9u);  // the free default and eight to buy
  // Starting at 1 compares each look with the one before it. Prices must rise strictly, so with a
  // free first look all the later ones cost something.
  for (size_t i = 1; i < catalog.Looks.size(); ++i) {
    EXPECT_GT(catalog.Looks[i].Price, catalog.Looks[i - 1].Price) << catalog.Looks[i].Id;
    // Each step a few levels' pay (a level pays some 30 coins to a bot, more to a good player).
    EXPECT_LE(catalog.Looks[i].Price - catalog.Looks[i - 1].Price, 300) << catalog.Looks[i].Id;
  }
  for (const auto& look : catalog.Looks) {
    for (const std::string* colour : {&look.Body, &look.Belly, &look.PatternColor, &look.HatColor, &look.TipColor}) {
      // Clear is passed as the fallback, so getting it back means that the colour string couldn't
      // be read.
      EXPECT_NE(Player::LookColor(*colour, engine::Color::clear()), engine::Color::clear()) << look.Id << " " << *colour;
    }
  }
  EXPECT_EQ(catalog.Chest.Every, 3);
}

TEST_F(ShippedWardrobe, AMissingAssetLeavesTheClassicLookAloneWithAnError) {
  testing_support::TempDir emptyContent;
  const std::string shipped = engine::Resources::ContentDir();
  engine::Resources::SetContentDir(emptyContent.Path().string());
  const Player::WardrobeCatalog& catalog = Player::WardrobeCatalog::Instance();
  // Restored before the first ASSERT, because a failing one leaves the test at once and later
  // tests would go on with the empty folder. The catalogue has to be loaded between the two calls
  // for the missing asset to matter.
  engine::Resources::SetContentDir(shipped);
  ASSERT_EQ(catalog.Looks.size(), 1u);
  EXPECT_EQ(catalog.Default().Id, "classic");
  EXPECT_TRUE(Logged(engine::LogType::Error, "Wardrobe: cannot use"));
}

}  // namespace
