#pragma once

#include <string>

namespace TAK::Main::Core {

// The one name that the hub and the scene flow share.
struct StaticVariables {
  static inline const std::string Loader = "Loader";
};

}  // namespace TAK::Main::Core
