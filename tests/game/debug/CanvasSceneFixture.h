#pragma once

#include "content/ContentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CanvasIdentifier.h"
#include "game/core/GameCore.h"
#include "tests/game/support/HubFixture.h"

namespace game_testing {

// The hub's fixture with the game's real content, open in a scene whose only object is a UI canvas
// marked for the debug panel. The testers' switch is put back at the end.
class CanvasSceneFixture : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    content::RegisterAll();
    engine::SceneManager::RegisterScene("Level 1", [] {
      engine::GameObject::Create<engine::RectTransform>("canvas")->AddComponent<TAK::Common::CanvasIdentifier>();
    });
    engine::SceneManager::LoadScene("Level 1");
    Frames(1);
  }
  void TearDown() override {
    TAK::Main::Core::GameCore::SetDebugToolsForced(false);
    HubFixture::TearDown();
  }
};

}  // namespace game_testing
