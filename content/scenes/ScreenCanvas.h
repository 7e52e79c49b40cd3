#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace content {

// A scene's screen canvas, marked with CanvasIdentifier: laid out for 1080x1920 and scaled so
// that its height always measures 1920 units (wider screens get more width, and windows shrink
// themselves on longer ones).
engine::GameObject* CreateScreenCanvas(const std::string& name);

}  // namespace content
