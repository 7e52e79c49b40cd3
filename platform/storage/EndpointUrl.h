#pragma once

#include <optional>
#include <string>

namespace platform {

// Where a storage request goes.
struct Target {
  std::string url;
  std::string host;  // as sent in the Host header and signed
  std::string path;  // as sent, percent-encoded
};

// "scheme://host[:port][/prefix]" of an endpoint override (http or https, the prefix without
// trailing slashes), or nothing when it is not such a URL. Chosen at build time: EndpointUrl.cpp
// (libcurl's URL parser) or EndpointUrlWeb.cpp (the browser's).
std::optional<Target> ParseEndpoint(const std::string& endpoint);

}  // namespace platform
