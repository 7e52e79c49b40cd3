/*
 * Checks the shipped collision layers from three sides: the names in the settings file against the
 * constants in code, the table of which layers may touch, and a small live world where that table
 * decides what a climber hears. The live test logs the trigger events that reach the climber's
 * root and compares the whole log, so an extra event fails it as surely as a lost one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/PhysicsLayers.h"
#include "content/templates/GrabPointTemplate.h"
#include "content/templates/TrackerBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/PlayerTargetTracker.h"
#include "tests/game/support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;
namespace Layers = content::PhysicsLayers;

namespace {

// Writes the name of every collider whose trigger events reach its object.
class Heard : public engine::Behaviour {
 public:
  explicit Heard(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(engine::Collider& other) override { log_->push_back(other.gameObject().Name()); }

 private:
  std::vector<std::string>* log_;
};

class ShippedLayers : public game_testing::GameFixture {};

TEST_F(ShippedLayers, TheSettingsNameEachLayerAsTheCodeDoes) {
  std::ifstream file(std::string(SKYSWING_SOURCE_DIR) + "/content/resources/PhysicsSettings.json");
  const auto settings = nlohmann::json::parse(file);
  const auto& names = settings.at("layerNames");
  const std::pair<int, const char*> layers[] = {{Layers::Default, "Default"}, {Layers::Player, "Player"},
                                                {Layers::Tracker, "Tracker"}, {Layers::Grabbable, "Grabbable"},
                                                {Layers::Pickup, "Pickup"},   {Layers::Hazard, "Hazard"},
                                                {Layers::Debris, "Debris"}};
  // The file keys its names by the layer number as text, so layer 3 is looked up under "3"; at()
  // throws when a layer has no entry, which also fails the test.
  for (const auto& [layer, name] : layers) EXPECT_EQ(names.at(std::to_string(layer)), name);
}

TEST_F(ShippedLayers, TheTrackerMeetsGrabPointsOnlyAndTheClimberMeetsPickupsAndHazards) {
  struct Pair {
    int a, b;
    bool touch;
  };
  const Pair pairs[] = {
      {Layers::Tracker, Layers::Grabbable, true}, {Layers::Tracker, Layers::Pickup, false},
      {Layers::Tracker, Layers::Hazard, false},   {Layers::Tracker, Layers::Default, false},
      {Layers::Tracker, Layers::Player, false},   {Layers::Player, Layers::Pickup, true},
      {Layers::Player, Layers::Hazard, true},     {Layers::Player, Layers::Default, true},
      {Layers::Player, Layers::Grabbable, false}, {Layers::Debris, Layers::Default, true},
      {Layers::Debris, Layers::Player, false},    {Layers::Debris, Layers::Tracker, false},
  };
  for (const Pair& p : pairs) {
    // The engine stores which pairs ignore each other, the opposite of touch, hence the negation.
    EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(p.a, p.b), p.touch) << p.a << " and " << p.b;
  }
}

// A hazard inside the tracker's box but far from the climber's own collider is not heard by the
// climber, while a grab point there is tracked; the climber's own collider meets the hazard.
TEST_F(ShippedLayers, AHazardInTheTrackersBoxIsNotHeardByTheClimber) {
  std::vector<std::string> heard;
  GameObject* climber = GameObject::Create("climber");
  climber->SetLayer(Layers::Player);
  // Without gravity the climber stays at the origin while the frames run, so the distances set up
  // below hold.
  climber->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  climber->AddComponent<engine::SphereCollider>()->SetRadius(0.8f);
  climber->AddComponent<Heard>(&heard);
  Varko::Player::PlayerTargetTracker* tracker = content::AddTrackerBox(*climber);

  GameObject* hazard = GameObject::Create("hazard");
  hazard->SetLayer(Layers::Hazard);
  hazard->transform().SetPosition({0, 0, 6});
  hazard->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  engine::Instantiate(engine::Resources::LoadTemplate(content::kGrabPointTemplate), Vector3{0, 2, 7},
                      engine::Quaternion::identity());

  // The hazard stands at z 6, beyond the climber's 0.8 sphere but within the tracker's box, so
  // silence about it here comes from the layers and not from distance.
  for (int i = 0; i < 3; ++i) engine::Runtime::Frame(0.02f);
  // The root hears its tracker's grab points too; nothing else.
  EXPECT_EQ(heard, (std::vector<std::string>{"GrabPoint"}));
  tracker->MakeTarget(true);
  EXPECT_NE(tracker->GetTarget(), nullptr);

  // Moving the climber onto the hazard shows that it can be heard at all. The log is not cleared,
  // so the first grab point stays at its head and must not appear a second time.
  climber->transform().SetPosition({0, 0, 6});
  engine::Runtime::Frame(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"GrabPoint", "hazard"}));
}

}  // namespace
