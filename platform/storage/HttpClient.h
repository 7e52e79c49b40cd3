#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct HttpLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds requestTimeout{15000};
  std::size_t maxAnswerBytes = 1024 * 1024;
  // When set, the exchange also ends by then: one deadline for the several exchanges of a task.
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

struct HttpResponse {
  // False when no whole answer arrived (refused, timed out, too large, TLS failure, cancelled);
  // `failure` then says why.
  bool received = false;
  long status = 0;
  std::string body;
  std::string failure;
};

// One blocking HTTP(S) exchange over libcurl, for worker threads: TLS peers verified, no
// redirects, http and https only, time-outs (and a deadline) and an answer size cap. Setting `cancel` aborts
// the exchange within about a second.
class HttpClient {
 public:
  static HttpResponse Perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace platform
