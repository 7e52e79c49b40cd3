#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "tests/app/GameRun.h"

namespace {

// The bot's use of the wardrobe and the key chest in a whole run from the boot.
class WardrobeRun : public app_testing::GameRun {
 protected:
  testing_support::RunResult Run(const std::string& args) const {
    return testing_support::RunSkyswing("--headless --autoplay " + Common() + " " + args);
  }
  nlohmann::json StoredRecord(const char* key) const { return nlohmann::json::parse(Store().GetString(key)); }
};

TEST_F(WardrobeRun, TheBotBuysTheLookItCanAffordOpensTheChestItsKeysEarnedAndTheLogAddsUp) {
  AgreedBefore();
  Stored("player", R"({"Level":0,"Currency":90,"Keys":3,"TutorialStart":true})");
  const auto run = Run("--seed 5 --seconds 45");
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json player = StoredRecord("player");
  const nlohmann::json wardrobe = StoredRecord("wardrobe");
  EXPECT_GE(player["Level"].get<int>(), 1) << Log();
  EXPECT_GE(player["Keys"].get<int>(), 3);
  EXPECT_EQ(wardrobe["ChestsOpened"], 1);
  ASSERT_FALSE(wardrobe["Owned"].empty());
  EXPECT_EQ(wardrobe["Owned"][0], "tabby");  // bought before the first press
  // The balance is what was paid in less the prices, event by event.
  long long balance = 90;
  int buys = 0, chests = 0;
  std::ifstream in(Data() / "economy.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["event"] == "buy") {
      balance -= e["price"].get<int>();
      ++buys;
    } else {
      balance += e["coins"].get<int>();
      chests += e["event"] == "chest";
    }
    EXPECT_EQ(e["balance"].get<long long>(), balance) << line;
  }
  EXPECT_EQ(buys, 1);
  EXPECT_EQ(chests, 1);
  EXPECT_EQ(player["Currency"].get<long long>(), balance);
  // The best of the scene won is kept beside the other records.
  const nlohmann::json best = StoredRecord("best");
  ASSERT_FALSE(best["Scenes"].empty());
  EXPECT_EQ(best["Scenes"][0]["Scene"], "Level 1");
  EXPECT_GE(best["Scenes"][0]["Stars"].get<int>(), 1);
}

}  // namespace
