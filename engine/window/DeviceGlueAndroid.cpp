// On Android SDL's glue owns the activity and the Java VM; it hands both out here.

#include "engine/window/DeviceGlue.h"

#include <SDL_system.h>

namespace engine {

void* DeviceGlue::AndroidJniEnvironment() { return SDL_AndroidGetJNIEnv(); }
void* DeviceGlue::AndroidActivity() { return SDL_AndroidGetActivity(); }

}  // namespace engine
