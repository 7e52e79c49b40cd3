/*
 * Gathers the registration calls of the content and of the platform templates in one function,
 * which has to run before the first scene is loaded or template instantiated.
 */
#include "content/ContentRegistry.h"

#include "content/scenes/LevelScene.h"
#include "content/scenes/LoaderScene.h"
#include "content/templates/ClimberTemplate.h"
#include "content/templates/DebugToolsTemplates.h"
#include "content/templates/FlyingCoinTemplate.h"
#include "content/templates/GameCoreTemplate.h"
#include "content/templates/GrabPointTemplate.h"
#include "content/templates/LogoTemplate.h"
#include "content/templates/SceneLoaderTemplate.h"
#include "content/templates/WindowSetTemplate.h"
#include "content/world/FinisherTemplates.h"
#include "content/world/PickupTemplates.h"
#include "platform/startup/PlatformTemplates.h"

namespace content {

void RegisterAll() {
  // Registering again replaces each entry with an equal one.
  RegisterGameCoreTemplate();
  RegisterDebugToolsTemplates();
  RegisterSceneLoaderTemplate();
  RegisterFlyingCoinTemplate();
  RegisterGrabPointTemplates();
  RegisterClimberTemplates();
  RegisterLogoTemplate();
  RegisterWindowSetTemplate();
  RegisterPickupTemplates();
  RegisterFinisherTemplates();
  // These two only store builders under scene names; a builder looks up its templates when its
  // scene loads, by which time the calls above have registered them.
  RegisterLoaderScene();
  RegisterLevelScenes();
  platform::PlatformTemplates::Register();
}

}  // namespace content
