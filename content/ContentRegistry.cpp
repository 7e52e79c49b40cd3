#include "content/ContentRegistry.h"

#include "content/templates/GameCoreTemplate.h"

namespace content {

void RegisterAll() {
  // Registering again replaces each entry with an equal one.
  RegisterGameCoreTemplate();
}

}  // namespace content
