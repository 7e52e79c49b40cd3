#pragma once

#include <string>

namespace platform {

// Store and web links, opened in the device's browser or store app. Only http and https links
// are opened; anything else is refused with a warning. The opening itself is chosen at build
// time: LinksDesktop.cpp (the engine's OpenURL, which hands the link to xdg-open) or
// LinksAndroid.cpp (a view intent started from the activity).
class Links {
 public:
  // False when the link was refused or nothing could open it.
  static bool Open(const std::string& url);

 private:
  static bool OpenOnDevice(const std::string& url);
};

}  // namespace platform
