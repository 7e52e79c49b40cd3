// The browser's URL parser (the one its fetch uses) splits the endpoint.

#include "platform/storage/EndpointUrl.h"

#include <cstdlib>

// "scheme\nhost\nport\npath" in malloc'd memory, or null when the text is no URL (web/library.js).
extern "C" char* skyswing_split_url(const char* text);

namespace platform {

std::optional<Target> ParseEndpoint(const std::string& endpoint) {
  char* split = skyswing_split_url(endpoint.c_str());
  if (!split) return std::nullopt;
  std::string parts[4];
  size_t at = 0;
  for (const char* c = split; *c && at < 4; ++c) {
    if (*c == '\n') ++at;
    else parts[at] += *c;
  }
  std::free(split);
  if (parts[0] != "http" && parts[0] != "https") return std::nullopt;
  Target t;
  t.host = parts[1] + (parts[2].empty() ? "" : ":" + parts[2]);
  t.path = parts[3];
  while (!t.path.empty() && t.path.back() == '/') t.path.pop_back();
  t.url = parts[0] + "://" + t.host;
  return t;
}

}  // namespace platform
