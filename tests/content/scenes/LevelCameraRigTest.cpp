#include <gtest/gtest.h>

#include <string>

#include "content/scenes/LevelScene.h"
#include "engine/camera/Camera.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Building.h"
#include "game/world/BuildingAutojumpZone.h"
#include "game/world/BuildingLevel.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"
#include "support/VectorNear.h"
#include "tests/content/scenes/LevelScenes.h"
#include "tests/game/support/GameFixture.h"

namespace {

class LevelCameraRig : public game_testing::GameFixture {};

TEST_F(LevelCameraRig, EveryLevelHasOneRigAtTheCoursesStartHoldingTheMainCamera) {
  for (int level = 1; level <= content::kLevelSceneCount; ++level) {
    SCOPED_TRACE(level);
    const auto course = content_testing::OpenLevelScene(level);
    ASSERT_TRUE(course);

    const auto rigs = engine::FindObjectsOfType<Varko::Player::PlayerCamera>();
    ASSERT_EQ(rigs.size(), 1u);
    testing_support::ExpectNear(rigs.front()->transform().Position(), course->start.At());
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->transform().IsChildOf(rigs.front()->transform()));
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
      if (camera != main) {
        EXPECT_FALSE(camera->Enabled()) << "only the main camera draws";
      }
    }
  }
}

// The climb follows the climber in height: it stays in the lower middle of the view, above the
// tip box low over the street, with the floors it climbs towards above it.
TEST_F(LevelCameraRig, TheClimbingClimberStaysInTheLowerMiddleOfTheView) {
  engine::Screen::SetSize(540, 960);
  ASSERT_TRUE(engine::SceneManager::LoadScene(content::LevelSceneName(1)));
  Frames(2);
  auto* rig = engine::FindObjectOfType<Varko::Player::PlayerCamera>();
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(rig->player);
  rig->SetSyncHeight(true);
  engine::Transform& climber = rig->player->transform();
  for (float height : {20.0f, 45.0f, 80.0f}) {
    SCOPED_TRACE(height);
    engine::Vector3 at = climber.Position();
    at.y = height;
    climber.SetPosition(at);
    rig->player->GetComponent<engine::Rigidbody>()->SetPosition(at);
    for (int i = 0; i < 200; ++i) rig->FixedUpdate();
    const engine::Vector3 onScreen = engine::Camera::Main()->WorldToScreenPoint(climber.Position());
    EXPECT_GT(onScreen.y / 960.0f, 0.25f);
    EXPECT_LT(onScreen.y / 960.0f, 0.5f);
  }
}

// Carried onto the finisher, the climb's view rides high enough that the building's top, with the
// labels of its upper floors, stays below the HUD's row along the top edge, as far as it can
// without the climber dropping low in the view; every level's finisher, at every floor.
TEST_F(LevelCameraRig, TheFinishersTopStaysClearOfTheHudAsFarAsTheClimberAllows) {
  engine::Screen::SetSize(540, 960);
  const float hudBottom = 960.0f - (40.0f + 92.0f) / 2.0f;  // the HUD's row, in window pixels
  for (int level = 1; level <= content::kLevelSceneCount; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(engine::SceneManager::LoadScene(content::LevelSceneName(level)));
    Frames(2);
    auto* rig = engine::FindObjectOfType<Varko::Player::PlayerCamera>();
    auto* building = engine::FindObjectOfType<Varko::Environment::Finisher::Building>();
    auto* zone = engine::FindObjectOfType<Varko::Environment::Finisher::BuildingAutojumpZone>();
    ASSERT_TRUE(rig && rig->player && building && building->Top() && zone);
    auto* collider = rig->player->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    zone->OnTriggerEnter(*collider);
    rig->SetSyncHeight(true);
    engine::Transform& climber = rig->player->transform();
    const engine::Vector3 top = building->Top()->transform().Position();
    int clear = 0;
    for (const auto& floor : building->Floors()) {
      engine::Vector3 at = floor->transform().Position();
      at.y += 1.0f;
      climber.SetPosition(at);
      rig->player->GetComponent<engine::Rigidbody>()->SetPosition(at);
      for (int i = 0; i < 200; ++i) rig->FixedUpdate();
      engine::Camera& view = *engine::Camera::Main();
      const float climberShare = view.WorldToScreenPoint(climber.Position()).y / 960.0f;
      EXPECT_GT(climberShare, 0.25f);
      EXPECT_LT(climberShare, 0.5f);
      const float topOnScreen = view.WorldToScreenPoint(top).y;
      if (topOnScreen <= hudBottom) {
        ++clear;
      } else {
        // Under the HUD only while the climber is as low in the view as it may be.
        EXPECT_LT(climberShare, 0.3f) << "floor at " << at.y << ", top at " << topOnScreen << " px";
      }
    }
    EXPECT_GT(clear, 0);
  }
}

}  // namespace
