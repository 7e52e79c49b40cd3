#include "platform/device/Links.h"

#include "engine/core/Debug.h"

namespace platform {

bool Links::Open(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    engine::Debug::LogWarning("OpenURL refused a link that is not http or https: " + url);
    return false;
  }
  return OpenOnDevice(url);
}

}  // namespace platform
