#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

// What the object-storage client needs to know; the caller fills it from the game's settings.
struct ObjectStorageSettings {
  // Identity pool of the credentials; empty: reads are plain unsigned GETs.
  std::string identityPoolId;
  std::string identityRegion;
  std::string storageRegion;
  // Overrides for compatible services and tests, "scheme://host[:port][/prefix]". With a storage
  // endpoint the read is path style, <endpoint>/<bucket>/<key>.
  std::string storageEndpoint;
  std::string identityEndpoint;

  std::chrono::milliseconds connectTimeout{5000};
  // The whole read, first byte to last, the identity calls included.
  std::chrono::milliseconds requestTimeout{15000};
  std::size_t maxAnswerBytes = 1024 * 1024;
};

}  // namespace platform
