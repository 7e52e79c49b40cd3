/*
 * Loads each level scene in turn and compares its cameras with the course file of the same level.
 * The rig has to stand at the start position read from that file, with the main camera as its
 * direct child, and other cameras have to be disabled.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/LevelScene.h"
#include "content/world/CourseLoader.h"
#include "engine/camera/Camera.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/player/PlayerCamera.h"
#include "support/VectorNear.h"
#include "tests/game/support/GameFixture.h"

namespace {

class LevelCameraRig : public game_testing::GameFixture {};

TEST_F(LevelCameraRig, EveryLevelHasOneRigAtTheCoursesStartHoldingTheMainCamera) {
  // Levels are numbered from 1, so the count itself is the last valid level.
  for (int level = 1; level <= content::kLevelSceneCount; ++level) {
    SCOPED_TRACE(level);
    std::string error;
    const auto course = content::LoadCourse(content::CourseFileOfLevel(level), error);
    ASSERT_TRUE(course) << error;
    ASSERT_TRUE(engine::SceneManager::LoadScene(content::LevelSceneName(level)));

    const auto rigs = engine::FindObjectsOfType<Varko::Player::PlayerCamera>();
    // Scenes are loaded one after another, so a single rig also shows that the previous level left
    // none behind.
    ASSERT_EQ(rigs.size(), 1u);
    testing_support::ExpectNear(rigs.front()->transform().Position(), course->start.At());
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->transform().Parent(), &rigs.front()->transform());
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
      if (camera != main) {
        EXPECT_FALSE(camera->Enabled()) << "only the main camera draws";
      }
    }
  }
}

}  // namespace
