#pragma once

#include <string>

#include "content/ContentRegistry.h"
#include "content/world/Course.h"
#include "content/world/Obstacles.h"
#include "content/world/PickupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "tests/game/player/ClimberFixture.h"

namespace world_testing {

// The game's climber (hanging still, away from everything) and the course's own objects made
// from their templates and builders, each far from the others; the climber touches one by being
// moved onto it for a physics step.
class CourseObjectsFixture : public player_testing::ClimberFixture {
 protected:
  static constexpr engine::Vector3 kAway{0.0f, 500.0f, -500.0f};

  void SetUp() override {
    ClimberFixture::SetUp();
    MakeClimberAt(kAway);
    Steps(1);
  }

  engine::GameObject* Make(const char* templatePath, engine::Vector3 at) {
    return engine::Instantiate(engine::Resources::LoadTemplate(templatePath), at, engine::Quaternion::identity());
  }
  engine::GameObject* Obstacle(content::CourseObstacle obstacle) {
    return content::world::BuildObstacle(obstacle, engine::GameObject::Create("Obstacles")->transform());
  }
  engine::GameObject* DeathZone(content::CourseRect zone) {
    return content::world::BuildDeathZone(zone, engine::GameObject::Create("DeathZones")->transform());
  }
  // A fresh engine with the content and a new climber.
  void Restart() {
    engine::Runtime::Reset();
    content::RegisterAll();
    MakeClimberAt(kAway);
    Steps(1);
  }

  // The climber is put at `at` for one physics step (its triggers report), then taken away again.
  void Visit(engine::Vector3 at) {
    Stay(at);
    Leave();
  }
  void Stay(engine::Vector3 at) {
    core->transform().SetPosition(at);
    Steps(1);
  }
  void Leave() {
    core->transform().SetPosition(kAway);
    Steps(1);
  }
};

}  // namespace world_testing
