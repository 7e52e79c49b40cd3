/*
 * Holds the level scenes against the course data they are built from. One test opens each level,
 * gets its course back from the helper and compares the scene's look, object counts and finisher
 * with it. The other puts a faulty course file in an overlay directory for a single load and
 * checks that the level stays unbuilt with the reason logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/scenes/LevelScene.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "game/level_ui/LevelPanel.h"
#include "game/player/Grabbable.h"
#include "game/world/Building.h"
#include "game/world/BuildingAutojumpZone.h"
#include "game/world/DamageObject.h"
#include "game/world/DeathBox.h"
#include "game/world/Pickup.h"
#include "support/TempDir.h"
#include "tests/content/scenes/LevelScenes.h"
#include "tests/game/support/GameFixture.h"

namespace {

using Varko::Environment::Finisher::Building;

class LevelCourse : public game_testing::GameFixture {};

TEST_F(LevelCourse, EveryLevelSceneStandsOnItsCourseFile) {
  // Levels are numbered from 1, so the count itself is the last level.
  for (int level = 1; level <= content::kLevelSceneCount; ++level) {
    SCOPED_TRACE(level);
    const auto course = content_testing::OpenLevelScene(level);
    ASSERT_TRUE(course);

    EXPECT_EQ(engine::RenderSettings::SkyTop(), course->look.skyTop);
    EXPECT_EQ(engine::RenderSettings::FogColor(), course->look.fogColor);
    // These four compare how many objects the whole scene holds with the length of the course's
    // list, so one left over from the level before would fail them as well as one missing.
    EXPECT_EQ(engine::FindObjectsOfType<Varko::Environment::Grabbable>().size(), course->grabPoints.size());
    EXPECT_EQ(engine::FindObjectsOfType<Varko::Environment::Pickup>().size(), course->pickups.size());
    EXPECT_EQ(engine::FindObjectsOfType<Varko::Environment::DamageObject>().size(), course->obstacles.size());
    EXPECT_EQ(engine::FindObjectsOfType<Varko::Environment::DeathBox>().size(), course->deathZones.size());

    auto* building = engine::FindObjectOfType<Building>();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->floorCount, course->finisher.floorCount);
    EXPECT_EQ(building->multPerFloor, course->finisher.multPerFloor);
    EXPECT_EQ(building->colors, course->finisher.colors);
    EXPECT_EQ(building->level.Get(), engine::FindObjectOfType<Varko::UI::Panels::LevelPanel>());
    EXPECT_TRUE(building->floorPrefab);
    EXPECT_TRUE(building->finishPrefab);
    auto* zone = engine::FindObjectOfType<Varko::Environment::Finisher::BuildingAutojumpZone>();
    ASSERT_NE(zone, nullptr);
    // The zone has to point at the very building found above, not merely at one.
    EXPECT_EQ(zone->building.Get(), building);
  }
}

TEST_F(LevelCourse, ABrokenCourseFileLeavesItsLevelUnbuiltAndSaysWhy) {
  testing_support::TempDir overlay;
  std::filesystem::create_directories(overlay / "levels");
  // The stream is a temporary, destroyed at the end of this statement, so the file is written and
  // closed before the scene loads. Its "look" is there but has no "sky", which is why the error
  // names look.sky.
  std::ofstream(overlay / "levels/level1.json") << R"({"look": {}})";
  engine::Resources::SetOverlayDir(overlay.Path().string());
  // Loading still succeeds with a broken course: the scene opens, and the fault shows only in the
  // log and in what is absent from it.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Level 1"));
  engine::Resources::SetOverlayDir("");
  EXPECT_TRUE(Logged(engine::LogType::Error, "The level cannot be built: levels/level1.json: look.sky: is missing"));
  EXPECT_EQ(engine::GameObject::Find("Course"), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Building>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Varko::UI::Panels::LevelPanel>(), nullptr);
}

}  // namespace
