// The browser has no Java VM and no activity.

#include "engine/window/DeviceGlue.h"

namespace engine {

void* DeviceGlue::AndroidJniEnvironment() { return nullptr; }
void* DeviceGlue::AndroidActivity() { return nullptr; }

}  // namespace engine
