// The browser opens links through the engine, which opens them in a new tab of the page's browser.

#include "platform/device/Links.h"

#include "engine/core/Application.h"

namespace platform {

bool Links::OpenOnDevice(const std::string& url) { return engine::Application::OpenURL(url); }

}  // namespace platform
