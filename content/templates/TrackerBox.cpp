#include "content/templates/TrackerBox.h"

#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerTargetTracker.h"

namespace content {

namespace {

// In world units, whatever the climber's size. The view is 26.9 units across and 47.8 up at
// 540x960 (content/levels/README.md); the climber sits left of the middle, and the rig's lag
// carries it towards the middle at speed, so about 13 units ahead are in view either way, and
// about 22 above and below. A point the tracker can choose is one the player can see.
constexpr engine::Vector3 kTrackerSize{2.0f, 44.0f, 26.0f};

}  // namespace

Varko::Player::PlayerTargetTracker* AddTrackerBox(engine::GameObject& root) {
  engine::GameObject* box = engine::GameObject::Create("tracker", &root.transform());
  box->SetLayer(PhysicsLayers::Tracker);
  box->transform().SetLocalScale(kTrackerSize);
  auto* trigger = box->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  auto* tracker = box->AddComponent<Varko::Player::PlayerTargetTracker>();
  tracker->worldSize = kTrackerSize;
  return tracker;
}

}  // namespace content
