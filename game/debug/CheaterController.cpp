/*
 * Puts a new panel into the scene each time the scene loader reports a load, from the subscription
 * in Start until OnDestroy.
 */
#include "game/debug/CheaterController.h"

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/boot/SceneLoader.h"
#include "game/core/CanvasIdentifier.h"

namespace TAK::Main::DebugTools {

using TAK::Main::SceneLoaderManager::SceneLoader;

void CheaterController::CreatePanel() {
  const engine::Template panel = engine::Resources::LoadTemplate(kPanelTemplatePath);
  // Template and canvas are both checked before anything is made, so a scene without a canvas gets
  // no stray panel.
  if (!panel) return;
  auto* canvas = engine::FindObjectOfType<Common::CanvasIdentifier>();
  if (!canvas) return;
  engine::Instantiate(panel, &canvas->transform());
}

void CheaterController::Start() {
  if (auto* loader = SceneLoader::Instance()) {
    loader->OnSceneLoaded().Add(this, &CheaterController::OnSceneLoaded);
    // Stays false when there is no loader at Start; OnDestroy then has nothing to remove.
    subscribed_ = true;
  }
}

void CheaterController::OnDestroy() {
  if (!subscribed_) return;
  if (auto* loader = SceneLoader::Instance()) loader->OnSceneLoaded().Remove(this, &CheaterController::OnSceneLoaded);
}

void CheaterController::OnSceneLoaded(const std::string&) { CreatePanel(); }

}  // namespace TAK::Main::DebugTools
