#pragma once

#include <string>
#include <vector>

#include "content/templates/ClimberTemplate.h"
#include "content/templates/GrabPointTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "tests/game/player/PhysicsStepFixture.h"

namespace player_testing {

// The game's climber and grab points on a clean engine, one physics step per frame. The climber
// hangs still (no gravity) until a test lets it fall.
class ClimberFixture : public PhysicsStepFixture {
 protected:
  Varko::Player::PlayerCore* core = nullptr;
  Varko::Player::PlayerHook* hook = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Rigidbody* connector = nullptr;

  // Made from the template at `at`; its first frame has not run yet.
  Varko::Player::PlayerCore& MakeClimberAt(engine::Vector3 at) {
    engine::GameObject* root = engine::Instantiate(engine::Resources::LoadTemplate(content::kClimberTemplate), at,
                                                   engine::Quaternion::identity());
    core = root->GetComponent<Varko::Player::PlayerCore>();
    hook = core->hook.Get();
    body = core->ownRigidbody.Get();
    connector = hook->hookConnector.Get();
    return *core;
  }
  Varko::Environment::Grabbable& Point(engine::Vector3 at, bool thorny = false) {
    const char* path = thorny ? content::kThornyGrabPointTemplate : content::kGrabPointTemplate;
    engine::GameObject* o = engine::Instantiate(engine::Resources::LoadTemplate(path), at, engine::Quaternion::identity());
    return *o->GetComponent<Varko::Environment::Grabbable>();
  }
  // The hook's events as they are raised: "fire", "attach", "prerelease", "release".
  std::vector<std::string> events;
  void ListenToHook() {
    hook->OnHookFire([this] { events.push_back("fire"); });
    hook->OnHookAttach([this] { events.push_back("attach"); });
    hook->OnHookPrelease([this] { events.push_back("prerelease"); });
    hook->OnHookRelease([this] { events.push_back("release"); });
  }
  float DistanceToConnector(const engine::Transform& t) const {
    return engine::Vector3::Distance(t.Position(), connector->transform().Position());
  }
};

}  // namespace player_testing
