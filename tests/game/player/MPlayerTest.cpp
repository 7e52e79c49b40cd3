/*
 * Checks how the player's progress travels between memory and the preference store. It is read
 * when the components load, changed in memory by the setters, and written as one JSON text under
 * "player" when the hub saves. A record meant to be read therefore has to be stored before
 * Loaded() is called. Other tests cover replacing the component in a new game and the steps it
 * runs by name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/core/SaveDB.h"
#include "game/player/MPlayer.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::Core::GameCore;

namespace {

// Compared as text, so the order of the fields and the lack of spaces count too. A new field in
// the record has to be added here.
constexpr const char* kDefaultRecord = R"({"Level":0,"Currency":0,"Keys":0,"TutorialStart":false})";

// The player component with its by-name calls and its state opened for the test.
class OpenPlayer : public Player::MPlayer {
 public:
  using MPlayer::InvokeMethod;
  using MPlayer::State;
};

class PlayerProgress : public game_testing::HubFixture {
 protected:
  platform::PreferenceStore& Shared() { return platform::PreferenceStore::Shared(); }
  // The hub up and the game's components loaded, as after the start-up.
  GameCore& Loaded() {
    GameCore& hub = StartHub();
    hub.LoadComponents();
    return hub;
  }
};

TEST_F(PlayerProgress, AFreshInstallStartsFromTheDefaultAndStoresItExactlySoAtTheFirstSave) {
  GameCore& hub = Loaded();
  Player::IPlayer* player = TAK::Game::Player();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Level(), 0);
  EXPECT_EQ(player->Currency(), 0);
  EXPECT_EQ(player->Keys(), 0);
  EXPECT_FALSE(player->TutorialStart());
  // The scene number wraps after six: level 5 gives 6 and level 6 gives 1 again.
  EXPECT_EQ(player->Level() % 6 + 1, 1);  // the first level scene is "Level 1"
  // Loading the default writes nothing; the key first appears with a save.
  EXPECT_FALSE(Shared().HasKey("player"));
  hub.Save(true, false);
  EXPECT_EQ(OpenStoreFile().GetString("player"), kDefaultRecord);
}

TEST_F(PlayerProgress, StoredProgressComesBackFieldByField) {
  Shared().SetString("player", R"({"Level":3,"Currency":250,"Keys":1,"TutorialStart":true})");
  Loaded();
  Player::IPlayer* player = TAK::Game::Player();
  EXPECT_EQ(player->Level(), 3);
  EXPECT_EQ(player->Currency(), 250);
  EXPECT_EQ(player->Keys(), 1);
  EXPECT_TRUE(player->TutorialStart());
}

TEST_F(PlayerProgress, WritesChangeMemoryOnlyAndTakeAnyValue) {
  GameCore& hub = Loaded();
  Player::IPlayer* player = TAK::Game::Player();
  player->SetLevel(2);
  // A negative amount is kept as it is, both in memory and in the stored record.
  player->SetCurrency(-40);
  player->SetKeys(3);
  player->SetTutorialStart(true);
  EXPECT_EQ(player->Currency(), -40);
  EXPECT_FALSE(Shared().HasKey("player"));
  hub.Save(true, false);
  EXPECT_EQ(OpenStoreFile().GetString("player"), R"({"Level":2,"Currency":-40,"Keys":3,"TutorialStart":true})");
}

TEST_F(PlayerProgress, ProgressAfterTheLastHubSaveIsNotStored) {
  GameCore& hub = Loaded();
  TAK::Game::Player()->SetLevel(1);
  hub.Save(true, false);
  TAK::Game::Player()->SetKeys(1);  // a key collected, then the game is left
  // A second component reads the stored record as the next launch would. The live one still holds
  // the key, but the record was written before it was collected.
  OpenPlayer next;
  next.Init();
  EXPECT_EQ(next.Level(), 1);
  EXPECT_EQ(next.Keys(), 0);
}

TEST_F(PlayerProgress, WithSavingSwitchedOffAWonLevelStaysInMemoryOnly) {
  GameCore& hub = Loaded();
  // This save puts a known record in place, so the checks below can tell an unchanged record from
  // one never written.
  hub.Save(true, false);
  TAK::Main::Save::SaveDB::SetSaveEnabled(false);
  TAK::Game::Player()->SetLevel(TAK::Game::Player()->Level() + 1);
  TAK::Game::Player()->SetCurrency(120);
  hub.Save(true, false);
  EXPECT_EQ(TAK::Game::Player()->Level(), 1);
  EXPECT_EQ(Shared().GetString("player"), kDefaultRecord);
  EXPECT_EQ(OpenStoreFile().GetString("player"), kDefaultRecord);
}

TEST_F(PlayerProgress, ANewGameReplacesTheComponentAndTheOldOneLeavesTheSaveEvent) {
  GameCore& hub = Loaded();
  Player::IPlayer* first = TAK::Game::Player();
  const size_t subscribed = hub.OnSave.Count();
  // The accessors are static, so this local Game clears and replaces the very components that
  // loading made.
  TAK::Game game;
  game.PrepareClear();
  game.Clear();
  // The version, the player, the wardrobe and the best-results components left.
  EXPECT_EQ(hub.OnSave.Count(), subscribed - 4);
  EXPECT_EQ(TAK::Game::Player(), first);  // kept until the next Create
  game.Create();
  // The old pointer is only compared by address here, as its component has been replaced.
  EXPECT_NE(TAK::Game::Player(), first);
  game.Init();
  game.Start();
  // The same count as before means that each component that left has been replaced by one
  // subscription, with none left over or doubled.
  EXPECT_EQ(hub.OnSave.Count(), subscribed);
}

TEST_F(PlayerProgress, MigrationStepsAreCalledByNameOnly) {
  // The hub starts without its components, so the player made below is the test's own, and its
  // record is stored before Init reads it.
  StartHub();
  Shared().SetString("player", R"({"Level":4,"Currency":10,"Keys":2,"TutorialStart":true})");
  OpenPlayer player;
  player.Init();

  // None of these names may change the state: the steps around a migration, public methods, a name
  // in the wrong case, an unknown one and an empty one.
  for (const char* step : {"Migration_create_migrations_state_before", "Migration_create_migrations_state_after",
                           "Migration_1_0_0_before", "Migration_1_0_0", "Migration_1_0_0_after",
                           "Init", "Start", "migration_1_0_0", "NoSuchStep", ""}) {
    player.InvokeMethod(step);
    // An ASSERT, because Level() on the next line throws once the state is empty.
    ASSERT_TRUE(player.State()) << step;
    EXPECT_EQ(player.Level(), 4) << step;
  }

  // The one name that has an effect here: it drops the state in memory, so reading the level
  // throws, while the stored record stays as it was.
  player.InvokeMethod("Migration_create_migrations_state");
  EXPECT_FALSE(player.State());
  EXPECT_THROW(player.Level(), std::bad_optional_access);
  EXPECT_EQ(Shared().GetString("player"), R"({"Level":4,"Currency":10,"Keys":2,"TutorialStart":true})");
}

}  // namespace
