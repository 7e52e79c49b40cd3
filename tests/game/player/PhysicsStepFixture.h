#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/support/GameFixture.h"

namespace player_testing {

// The game's content on a clean engine, stepped one physics step per frame.
class PhysicsStepFixture : public game_testing::GameFixture {
 protected:
  static constexpr float kStep = 0.02f;
  static void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(kStep);
  }
  // A climber's root: a body that hangs still until a test moves it.
  static engine::GameObject* MakeClimber(engine::Vector3 at = {}) {
    engine::GameObject* root = engine::GameObject::Create("climber");
    root->transform().SetPosition(at);
    root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return root;
  }
};

}  // namespace player_testing
