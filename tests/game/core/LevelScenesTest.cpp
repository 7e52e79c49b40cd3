/*
 * Checks how a stored level, counted from zero and without bounds, is turned into a scene number
 * from 1 to the count and into a scene name.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/LevelScenes.h"

namespace {

namespace LevelScenes = TAK::LevelScenes;

TEST(LevelScenes, AStoredLevelNamesItsSceneInACycleOfTheCount) {
  struct Case {
    int stored;
    int count;
    int scene;
  };
  // For 13 of 6 the remainder is 1, hence scene 2. For -1 the cycle wraps back to 5, hence scene
  // 6, where a plain % would give scene 0.
  const Case cases[] = {
      {0, 6, 1}, {5, 6, 6}, {6, 6, 1}, {13, 6, 2}, {-1, 6, 6}, {-6, 6, 1}, {-7, 6, 6}, {6, 7, 7}, {7, 7, 1}, {3, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelScenes::SceneNumber(c.stored, c.count), c.scene) << c.stored << " of " << c.count;
  }
}

TEST(LevelScenes, TheNamesRunFromLevelOneToTheCount) {
  EXPECT_EQ(LevelScenes::SceneName(1), "Level 1");
  EXPECT_EQ(LevelScenes::SceneName(LevelScenes::kCount), "Level " + std::to_string(LevelScenes::kCount));
  EXPECT_EQ(LevelScenes::SceneNameOfStoredLevel(LevelScenes::kCount), "Level 1");
  EXPECT_EQ(LevelScenes::SceneNameOfStoredLevel(-1), LevelScenes::SceneName(LevelScenes::kCount));
}

}  // namespace
