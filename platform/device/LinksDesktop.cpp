// The desktop opens links through the engine, which hands them to xdg-open as an argument.

#include "platform/device/Links.h"

#include "engine/core/Application.h"

namespace platform {

bool Links::OpenOnDevice(const std::string& url) { return engine::Application::OpenURL(url); }

}  // namespace platform
