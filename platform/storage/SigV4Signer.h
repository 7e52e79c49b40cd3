#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/StorageCredentials.h"

namespace platform {

// One request to be signed. The path is the one sent, already percent-encoded.
struct SigV4Request {
  std::string method;
  std::string host;  // host[:port], exactly as in the Host header
  std::string path;
  std::string region;
  std::string service;
  std::string payloadHash;  // hex SHA-256 of the body
  std::string amzDate;      // "20261223T100000Z"
};

// Signature Version 4 of the cloud provider, for requests without a query: signs host,
// x-amz-content-sha256, x-amz-date and (with a session token) x-amz-security-token, and gives
// back the headers to add, lower-case names in signing order, authorization last.
class SigV4Signer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* kEmptyPayloadHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

  static Headers Sign(const SigV4Request& request, const StorageCredentials& credentials);

  // "YYYYMMDDTHHMMSSZ" of the moment, in UTC.
  static std::string AmzDate(std::time_t moment);
  static std::string Sha256Hex(std::string_view data);
};

}  // namespace platform
