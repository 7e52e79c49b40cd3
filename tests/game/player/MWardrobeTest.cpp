/*
 * Checks two records kept beside the progress: the wardrobe, with the looks owned, the look worn
 * and the chests opened, and the best result of each scene. Stored() puts a record in place before
 * Loaded() starts the hub and reads it, and StoredAfterSave() saves and returns the JSON text
 * under a key. A record that cannot be read gives the default and a warning instead of stopping
 * the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/player/IWardrobe.h"
#include "game/player/MBestResults.h"
#include "game/player/MWardrobe.h"
#include "tests/game/support/HubFixture.h"

using TAK::Main::Core::GameCore;

namespace {

class WardrobeRecord : public game_testing::HubFixture {
 protected:
  GameCore& Loaded() {
    GameCore& hub = StartHub();
    hub.LoadComponents();
    return hub;
  }
  // Each call runs a save of its own before it reads, so the text shows the components as they are
  // at that moment.
  std::string StoredAfterSave(GameCore& hub, const char* key) {
    hub.Save(true, false);
    return OpenStoreFile().GetString(key);
  }
};

TEST_F(WardrobeRecord, AFreshWardrobeWearsTheFreeDefaultAndStoresBesideTheProgressAtTheSave) {
  GameCore& hub = Loaded();
  Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  EXPECT_EQ(wardrobe->Worn(), "classic");
  EXPECT_TRUE(wardrobe->Owns("classic"));
  EXPECT_FALSE(wardrobe->Owns("tabby"));
  EXPECT_FALSE(platform::PreferenceStore::Shared().HasKey("wardrobe"));
  // The default look is never written out: an empty "Worn" stands for it, and it counts as owned
  // without being in the list.
  EXPECT_EQ(StoredAfterSave(hub, "wardrobe"), R"({"Owned":[],"Worn":"","ChestsOpened":0})");
  EXPECT_EQ(StoredAfterSave(hub, "player"), R"({"Level":0,"Currency":0,"Keys":0,"TutorialStart":false})");
}

TEST_F(WardrobeRecord, AStoredWardrobeComesBackAndWearsOnlyWhatIsOwnedAndOffered) {
  Stored("wardrobe", R"({"Owned":["tabby","mint"],"Worn":"mint","ChestsOpened":2})");
  GameCore& hub = Loaded();
  Player::IWardrobe* wardrobe = TAK::Game::Wardrobe();
  EXPECT_EQ(wardrobe->Worn(), "mint");
  EXPECT_EQ(wardrobe->ChestsOpened(), 2);
  EXPECT_FALSE(wardrobe->Wear("royal"));       // offered, not owned
  EXPECT_FALSE(wardrobe->Wear("no-such-look"));
  // A refused look leaves the worn one in place.
  EXPECT_EQ(wardrobe->Worn(), "mint");
  EXPECT_TRUE(wardrobe->Wear("tabby"));
  wardrobe->Grant("tabby");                    // owned once only
  EXPECT_EQ(StoredAfterSave(hub, "wardrobe"), R"({"Owned":["tabby","mint"],"Worn":"tabby","ChestsOpened":2})");
}

TEST_F(WardrobeRecord, AWornLookTheContentNoLongerHasFallsBackToTheDefaultWithAWarning) {
  Stored("wardrobe", R"({"Owned":["gone","tabby"],"Worn":"gone","ChestsOpened":1})");
  GameCore& hub = Loaded();
  EXPECT_EQ(TAK::Game::Wardrobe()->Worn(), "classic");
  EXPECT_TRUE(Logged(engine::LogType::Warning, "\"gone\" is no longer offered"));
  // What was bought is kept: the look may come back with the content.
  EXPECT_EQ(StoredAfterSave(hub, "wardrobe"), R"({"Owned":["gone","tabby"],"Worn":"","ChestsOpened":1})");
}

TEST_F(WardrobeRecord, AnUnreadableRecordIsTheDefaultWithAWarningLikeTheOtherComponents) {
  // Two ways to be unreadable: valid JSON with a text where a list belongs, and text that is not
  // JSON at all.
  Stored("wardrobe", R"({"Owned":"tabby"})");
  Stored("best", "not json");
  Loaded();
  EXPECT_EQ(TAK::Game::Wardrobe()->Worn(), "classic");
  EXPECT_EQ(TAK::Game::Wardrobe()->ChestsOpened(), 0);
  EXPECT_FALSE(TAK::Game::BestResults()->Best("Level 1").has_value());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "\"wardrobe\" record cannot be read"));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "\"best\" record cannot be read"));
}

TEST_F(WardrobeRecord, TheBestOfASceneKeepsItsHighestFloorAndMostStarsEachOnItsOwn) {
  GameCore& hub = Loaded();
  Player::MBestResults* best = TAK::Game::BestResults();
  EXPECT_FALSE(best->Best("Level 2").has_value());
  // Floors 5, 7, 3 with stars 2, 1, 1 must give floor 7 and 2 stars, a pair no single try reached.
  best->Record("Level 2", 5, 2);
  best->Record("Level 2", 7, 1);  // higher, fewer stars
  best->Record("Level 2", 3, 1);
  best->Record("Level 3", 12, 3);
  ASSERT_TRUE(best->Best("Level 2").has_value());
  EXPECT_EQ(best->Best("Level 2")->Floor, 7);
  EXPECT_EQ(best->Best("Level 2")->Stars, 2);
  // One entry for each scene, however many results were recorded for it.
  EXPECT_EQ(StoredAfterSave(hub, "best"),
            R"({"Scenes":[{"Scene":"Level 2","Floor":7,"Stars":2},{"Scene":"Level 3","Floor":12,"Stars":3}]})");
}

TEST_F(WardrobeRecord, ARestartWithAResetSaveStartsTheWardrobeAfresh) {
  Stored("wardrobe", R"({"Owned":["tabby"],"Worn":"tabby","ChestsOpened":1})");
  GameCore& hub = Loaded();
  EXPECT_EQ(TAK::Game::Wardrobe()->Worn(), "tabby");
  hub.RestartGame(true);
  // The restart goes through a transition, which has to finish before the components are loaded
  // again.
  CompleteTransition();
  hub.LoadComponents();
  // The wardrobe is fetched anew instead of through a kept pointer, since the restart replaces the
  // components.
  EXPECT_EQ(TAK::Game::Wardrobe()->Worn(), "classic");
  EXPECT_FALSE(TAK::Game::Wardrobe()->Owns("tabby"));
}

}  // namespace
