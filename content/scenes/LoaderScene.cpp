/*
 * Registers a builder that runs when the boot scene is loaded: it makes the canvas, puts the logo
 * and the windows on it, then creates the loader and hands it the parts it works with.
 */
#include "content/scenes/LoaderScene.h"

#include "content/scenes/ScreenCanvas.h"
#include "content/templates/LogoTemplate.h"
#include "content/templates/WindowSetTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/boot/Loader.h"
#include "game/boot/WindowLoader.h"
#include "game/core/AnimStopAction.h"
#include "game/core/StaticVariables.h"

namespace content {

void RegisterLoaderScene() {
  engine::SceneManager::RegisterScene(TAK::Main::Core::StaticVariables::Loader, [] {
    engine::GameObject* canvas = CreateScreenCanvas("Canvas");
    engine::GameObject* logo = engine::Instantiate(engine::Resources::LoadTemplate(kLogoTemplatePath), &canvas->transform());
    // Instantiated after the logo, so the windows are the later sibling on the canvas and cover
    // it.
    engine::GameObject* windows =
        engine::Instantiate(engine::Resources::LoadTemplate(kWindowSetTemplatePath), &canvas->transform());
    // The loader is a root object of its own, outside the canvas.
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<TAK::Loader::Loader>();
    loader->animatorLoader = logo->GetComponent<engine::Animator>();
    loader->animStopAction = logo->GetComponent<TAK::Common::AnimStopAction>();
    loader->windowLoader = windows->GetComponent<TAK::WindowLoader>();
  });
}

}  // namespace content
