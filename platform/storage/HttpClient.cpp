/*
 * Runs one blocking exchange on a fresh curl handle. Perform works out the time-outs, builds the
 * header list, sets the options and then waits in easy_perform. Meanwhile curl calls OnData and
 * OnProgress on the same thread, and both work on the Transfer that lives on Perform's stack.
 * Afterwards the result code and the Transfer's flag decide between an answer and a failure text.
 */
#include "platform/storage/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/Application.h"
#include "platform/storage/CurlLibrary.h"

namespace platform {
namespace {

// What the two callbacks share with Perform. The cancel flag is only borrowed, so it must outlive
// the exchange.
struct Transfer {
  std::string body;
  std::size_t cap = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never grows past the cap. With a cap of 10 and 8 bytes
  // held, 2 more fit, while 3 more make 11 and end the transfer.
  if (transfer->body.size() + bytes > transfer->cap) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK; without a cancel flag it is
// always 0.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// The deleters carry the table because the curl functions are known only once the library is
// loaded.
struct EasyDeleter {
  const CurlApi* api;
  void operator()(CURL* c) const { api->easy_cleanup(c); }
};
struct ListDeleter {
  const CurlApi* api;
  void operator()(curl_slist* l) const { api->slist_free_all(l); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// A line that cannot be added (out of memory) is left out; the list stays whole.
void AddHeader(const CurlApi& api, HeaderList& headers, const std::string& line) {
  if (curl_slist* grown = api.slist_append(headers.get(), line.c_str())) {
    // The grown list still contains the old nodes, so ownership is released first; a plain reset
    // would free them.
    headers.release();
    headers.reset(grown);
  }
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>* cancel) {
  HttpResponse response;
  // On failure the loader's reason goes straight into the response.
  const CurlApi* api = Curl(response.failure);
  if (!api) return response;
  // What is left until the deadline caps both time-outs; nothing left is a time-out already.
  auto connectTimeout = limits.connectTimeout;
  auto requestTimeout = limits.requestTimeout;
  if (limits.deadline) {
    // Rounded up, so a remaining 0.4 ms counts as 1 ms. A time-out of 0 must not reach curl, which
    // would take it as its default for connecting and as no limit for the whole transfer.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*limits.deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) {
      response.failure = "timed out";
      return response;
    }
    // With 2000 ms left, the default limits of 5000 and 15000 both become 2000.
    connectTimeout = std::min(connectTimeout, left);
    requestTimeout = std::min(requestTimeout, left);
  }
  std::unique_ptr<CURL, EasyDeleter> curl(api->easy_init(), EasyDeleter{api});
  if (!curl) {
    response.failure = "cannot start a transfer";
    return response;
  }
  HeaderList headers(nullptr, ListDeleter{api});
  for (const auto& [name, value] : request.headers) AddHeader(*api, headers, name + ": " + value);
  // No "Expect: 100-continue" round trip for the small bodies sent here.
  AddHeader(*api, headers, "Expect:");

  Transfer transfer;
  transfer.cap = limits.maxAnswerBytes;
  transfer.cancel = cancel;
  const std::string agent = engine::Application::ProductName() + "/" + engine::Application::Version();

  CURL* c = curl.get();
  api->easy_setopt(c, CURLOPT_URL, request.url.c_str());
  api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  api->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // The path goes out exactly as given (and signed): no squashing of "/../" segments.
  api->easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
  // Keeps curl from using signals for its time-outs, which does not suit worker threads.
  api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  api->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  api->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  api->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  api->easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout.count()));
  // Lets curl refuse an answer whose announced length is over the cap; OnData catches those that
  // announce none.
  api->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
  api->easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  api->easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  api->easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
  api->easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Progress reports are off by default, and without them OnProgress would not run and cancel
  // would go unseen.
  api->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  api->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api->easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (request.method == "POST") {
    api->easy_setopt(c, CURLOPT_POST, 1L);
    // The explicit size lets a body with zero bytes in it go out whole. Curl does not copy the
    // body, so the request must stay alive until easy_perform returns.
    api->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    api->easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
  } else {
    api->easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode rc = api->easy_perform(c);
  // An error status such as 404 is still a received answer; judging the status is left to the
  // caller.
  if (rc == CURLE_OK) {
    response.received = true;
    api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
  } else if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    response.failure = "answer larger than " + std::to_string(limits.maxAnswerBytes) + " bytes";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    response.failure = "timed out";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    response.failure = "cancelled";
  } else {
    response.failure = api->easy_strerror(rc);
  }
  return response;
}

}  // namespace platform
