#include "content/templates/GameCoreTemplate.h"

#include "content/templates/GameSoundsTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/core/GameCore.h"

namespace content {

namespace {

// One finger plays the game; the periodic tick (network reachability) comes once a second.
constexpr bool kMultiTouchEnabled = false;
constexpr float kCustomTimeUpdate = 1.0f;

}  // namespace

void RegisterGameCoreTemplate() {
  engine::Resources::RegisterTemplate(TAK::Main::Core::GameCore::kTemplatePath, [] {
    engine::GameObject* root = engine::GameObject::Create("GameCore");
    auto* hub = root->AddComponent<TAK::Main::Core::GameCore>();
    hub->multiTouchEnabled = kMultiTouchEnabled;
    hub->customTimeUpdate = kCustomTimeUpdate;
    AddGameSounds(*root);
    return root;
  });
}

}  // namespace content
