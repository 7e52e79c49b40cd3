// The browser's HTTP through emscripten's fetch, blocking on the calling worker thread (which is
// why the page needs threads and so cross-origin isolation). The browser verifies TLS itself, sets
// its own User-Agent, and follows redirects without asking; the answer's size is checked once it
// is in, and a cancel takes effect when the exchange ends, at the latest at its time-out.

#include "platform/storage/HttpClient.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Node has no XMLHttpRequest, so a headless run there has no HTTP (web/library.js).
extern "C" int skyswing_can_fetch();

namespace platform {
namespace {

struct FetchCloser {
  void operator()(emscripten_fetch_t* f) const { emscripten_fetch_close(f); }
};


bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>* cancel) {
  HttpResponse response;
  if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
    response.failure = "not an http or https URL";
    return response;
  }
  if (emscripten_is_main_browser_thread()) {
    // A blocking exchange would freeze the page.
    response.failure = "a blocking exchange cannot run on the page's thread";
    return response;
  }
  if (!skyswing_can_fetch()) {
    response.failure = "no HTTP in this environment";
    return response;
  }
  // The browser has one time-out for the whole exchange, connecting included.
  auto timeout = limits.requestTimeout;
  if (limits.deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*limits.deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) {
      response.failure = "timed out";
      return response;
    }
    timeout = std::min(timeout, left);
  }
  if (Cancelled(cancel)) {
    response.failure = "cancelled";
    return response;
  }

  std::vector<const char*> headers;
  for (const auto& [name, value] : request.headers) {
    // The browser writes the Host header itself, from the URL (the same host), and refuses it.
    if (name.size() == 4 && (name[0] | 0x20) == 'h' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 's' &&
        (name[3] | 0x20) == 't')
      continue;
    headers.push_back(name.c_str());
    headers.push_back(value.c_str());
  }
  headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, request.method == "POST" ? "POST" : "GET", sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
  attr.requestHeaders = headers.data();
  if (request.method == "POST") {
    attr.requestData = request.body.data();
    attr.requestDataSize = request.body.size();
  }
  const auto started = std::chrono::steady_clock::now();
  std::unique_ptr<emscripten_fetch_t, FetchCloser> fetch(emscripten_fetch(&attr, request.url.c_str()));
  if (!fetch) {
    response.failure = "cannot start a transfer";
    return response;
  }
  if (Cancelled(cancel)) {
    response.failure = "cancelled";
  } else if (fetch->status == 0) {
    // The browser tells no more than that nothing came back: refused, unreachable, blocked by
    // CORS, or out of time.
    response.failure = std::chrono::steady_clock::now() - started >= timeout ? "timed out" : "no answer";
  } else if (fetch->numBytes > limits.maxAnswerBytes) {
    response.failure = "answer larger than " + std::to_string(limits.maxAnswerBytes) + " bytes";
  } else {
    response.received = true;
    response.status = fetch->status;
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  return response;
}

}  // namespace platform
