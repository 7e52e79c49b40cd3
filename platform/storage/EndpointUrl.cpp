/*
 * Splits an endpoint with libcurl's URL parser and rebuilds url from scheme and host, leaving the
 * path apart. Host h, port 9000 and path "/base/" give host "h:9000" and path "/base".
 */
#include "platform/storage/EndpointUrl.h"

#include "platform/storage/CurlLibrary.h"

namespace platform {

std::optional<Target> ParseEndpoint(const std::string& endpoint) {
  std::string error;
  const CurlApi* api = Curl(error);
  if (!api) return std::nullopt;
  CURLU* url = api->url();
  if (!url) return std::nullopt;
  std::optional<Target> parsed;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  char* path = nullptr;
  // Flags of 0 make the parser refuse text without a scheme.
  if (api->url_set(url, CURLUPART_URL, endpoint.c_str(), 0) == CURLUE_OK &&
      api->url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      api->url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string s = scheme;
    if (s == "http" || s == "https") {
      Target t;
      t.host = host;
      // Without an explicit port this query fails and the host stays bare.
      if (api->url_get(url, CURLUPART_PORT, &port, 0) == CURLUE_OK && port) t.host += std::string(":") + port;
      if (api->url_get(url, CURLUPART_PATH, &path, 0) == CURLUE_OK && path) t.path = path;
      while (!t.path.empty() && t.path.back() == '/') t.path.pop_back();
      t.url = s + "://" + t.host;
      parsed = t;
    }
  }
  // Parts that were never fetched are still null, which curl_free accepts.
  api->free(scheme);
  api->free(host);
  api->free(port);
  api->free(path);
  api->url_cleanup(url);
  return parsed;
}

}  // namespace platform
