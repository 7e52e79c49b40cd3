/*
 * Waits for the hub's start event, then loads both groups of components before making the
 * transition screen, while a separate timer set in Start ends the loading. Each path looks up the
 * scene loader anew and skips its work on the screen if there is none.
 */
#include "game/boot/EditorLoader.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/boot/SceneLoader.h"
#include "game/core/GameCore.h"

using TAK::Main::Core::GameCore;
using TAK::Main::SceneLoaderManager::SceneLoader;

namespace {

constexpr const char* kCoveredState = "ShowStatic";

// Instance() hands out the interface, while the screen calls below need the class itself; a loader
// of another type counts as none.
SceneLoader* TheSceneLoader() { return dynamic_cast<SceneLoader*>(SceneLoader::Instance()); }

}  // namespace

int EditorLoader::ExecutionOrder() const { return GameCore::kExecutionOrder; }

void EditorLoader::Awake() {
  GameCore::Create();
  if (GameCore* hub = GameCore::Instance()) hub->OnStart.Add(this, &EditorLoader::OnAfterStart);
}

void EditorLoader::Start() {
  DoAfterDelay(kUncoverDelay, [] {
    if (SceneLoader* loader = TheSceneLoader()) loader->EndLoading();
  });
}

void EditorLoader::OnDestroy() {
  if (GameCore* hub = GameCore::Instance()) hub->OnStart.Remove(this, &EditorLoader::OnAfterStart);
}

void EditorLoader::OnAfterStart() {
  GameCore* hub = GameCore::Instance();
  // Taken off first, so a second raise cannot load the components again.
  hub->OnStart.Remove(this, &EditorLoader::OnAfterStart);
  hub->LoadMainComponents();
  hub->LoadComponents();
  SceneLoader* loader = TheSceneLoader();
  if (!loader) return;
  loader->InstantiateScreen();
  // Covering at once, without the screen's "Show".
  if (const engine::Ref<engine::GameObject>& screen = loader->ScreenInstance()) {
    if (auto* animator = screen->GetComponentInChildren<engine::Animator>(true)) animator->Play(kCoveredState);
  }
}
