#include "content/templates/TrackerBox.h"

#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerTargetTracker.h"

namespace content {

namespace {

// In the climber's local units (its scale is 1.1 at rest): about as far ahead as the view reaches
// to the right of the climber, and as high, so the chosen point is one the player can see.
constexpr engine::Vector3 kTrackerSize{2.0f, 24.0f, 26.0f};

}  // namespace

Varko::Player::PlayerTargetTracker* AddTrackerBox(engine::GameObject& root) {
  engine::GameObject* box = engine::GameObject::Create("tracker", &root.transform());
  box->SetLayer(PhysicsLayers::Tracker);
  box->transform().SetLocalScale(kTrackerSize);
  auto* trigger = box->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  return box->AddComponent<Varko::Player::PlayerTargetTracker>();
}

}  // namespace content
