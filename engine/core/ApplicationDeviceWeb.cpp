// The browser knows whether it is online (not how: a phone's browser does not say whether it is on
// carrier data, so online counts as the local network) and opens links in a new tab, without
// handing the game's page to it (web/library.js).

#include "engine/core/ApplicationDevice.h"

extern "C" int skyswing_online();
extern "C" void skyswing_open_tab(const char* url);

namespace engine {

NetworkReachability ReachabilityOnDevice() {
  return skyswing_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void OpenUrlOnDevice(const std::string& url) { skyswing_open_tab(url.c_str()); }

}  // namespace engine
