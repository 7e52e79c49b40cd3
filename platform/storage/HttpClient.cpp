#include "platform/storage/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/core/Application.h"

namespace platform {
namespace {

struct Transfer {
  std::string body;
  std::size_t cap = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->cap) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// A line that cannot be added (out of memory) is left out; the list stays whole.
void AddHeader(HeaderList& headers, const std::string& line) {
  if (curl_slist* grown = curl_slist_append(headers.get(), line.c_str())) {
    headers.release();
    headers.reset(grown);
  }
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>* cancel) {
  InitOnce();
  HttpResponse response;
  // What is left until the deadline caps both time-outs; nothing left is a time-out already.
  auto connectTimeout = limits.connectTimeout;
  auto requestTimeout = limits.requestTimeout;
  if (limits.deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*limits.deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) {
      response.failure = "timed out";
      return response;
    }
    connectTimeout = std::min(connectTimeout, left);
    requestTimeout = std::min(requestTimeout, left);
  }
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) {
    response.failure = "cannot start a transfer";
    return response;
  }
  HeaderList headers;
  for (const auto& [name, value] : request.headers) AddHeader(headers, name + ": " + value);
  // No "Expect: 100-continue" round trip for the small bodies sent here.
  AddHeader(headers, "Expect:");

  Transfer transfer;
  transfer.cap = limits.maxAnswerBytes;
  transfer.cancel = cancel;
  const std::string agent = engine::Application::ProductName() + "/" + engine::Application::Version();

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // The path goes out exactly as given (and signed): no squashing of "/../" segments.
  curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout.count()));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) {
    response.received = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
  } else if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    response.failure = "answer larger than " + std::to_string(limits.maxAnswerBytes) + " bytes";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    response.failure = "timed out";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    response.failure = "cancelled";
  } else {
    response.failure = curl_easy_strerror(rc);
  }
  return response;
}

}  // namespace platform
