#include "content/ContentRegistry.h"

#include "content/templates/GameCoreTemplate.h"
#include "content/templates/SceneLoaderTemplate.h"

namespace content {

void RegisterAll() {
  // Registering again replaces each entry with an equal one.
  RegisterGameCoreTemplate();
  RegisterSceneLoaderTemplate();
}

}  // namespace content
