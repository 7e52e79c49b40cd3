#pragma once

#include <string>

#include "engine/core/Application.h"

namespace engine {

// What Application asks of the device when nobody has set a source or an opener. Chosen at build
// time: ApplicationDevice.cpp (the desktop and Android: the network interfaces, xdg-open) or
// ApplicationDeviceWeb.cpp (the browser's online state, a new tab).
NetworkReachability ReachabilityOnDevice();
// `url` is an http or https link.
void OpenUrlOnDevice(const std::string& url);

}  // namespace engine
