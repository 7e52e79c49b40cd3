#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/storage/SigV4Signer.h"

namespace platform::testing {

// A local stand-in for the identity service (POST /identity/) and the object storage
// (GET /<bucket>/<key>, path style) that answers as each test tells it, and checks the
// signature of every signed read with the secret it handed out.
class FakeCloud {
 public:
  enum class Identity { Ok, Refuse, MalformedId, MalformedCredentials, ShortLived, ExpiresBeyondAnyDate };
  enum class Storage { Object, Forbidden, NotFound, ServerError, Hang, SlowDrip, Sized, ChunkedSized };

  static constexpr const char* kAccessKeyId = "ASIAFAKEACCESSKEY777";
  static constexpr const char* kSecretKey = "fakeSecretKey/ABCDEFGHIJKLMNOP+qrstuvwxyz";
  static constexpr const char* kSessionToken = "FakeSessionToken//xyz+987==";
  static constexpr const char* kIdentityId = "eu-central-1:11111111-2222-3333-4444-555555555555";

  std::atomic<Identity> identity{Identity::Ok};
  std::atomic<Storage> storage{Storage::Object};
  // Each answer, identity and storage alike, waits this long first.
  std::atomic<int> answerDelayMs{0};
  std::string object = R"({"version":"1.2.0","eventName":"x"})";
  std::size_t sizedBytes = 0;
  std::string region = "eu-central-1";

  std::atomic<int> getIdCalls{0};
  std::atomic<int> credentialCalls{0};
  std::atomic<int> storageCalls{0};
  std::atomic<int> badSignatures{0};

  FakeCloud() {
    server_.Post("/identity/", [this](const httplib::Request& req, httplib::Response& res) { OnIdentity(req, res); });
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { OnStorage(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeCloud() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string IdentityEndpoint() const { return Endpoint() + "/identity/"; }

  std::string LastTarget() {
    std::lock_guard lock(mutex_);
    return lastTarget_;
  }
  bool LastWasSigned() {
    std::lock_guard lock(mutex_);
    return lastSigned_;
  }
  std::string LastIdentityBody() {
    std::lock_guard lock(mutex_);
    return lastIdentityBody_;
  }

 private:
  // Waits out the answer delay, or less when the cloud is shut down.
  void Delay() {
    std::unique_lock lock(mutex_);
    release_.wait_for(lock, std::chrono::milliseconds(answerDelayMs.load()), [this] { return released_; });
  }

  void OnIdentity(const httplib::Request& req, httplib::Response& res) {
    using Json = nlohmann::json;
    Delay();
    const std::string target = req.get_header_value("X-Amz-Target");
    {
      std::lock_guard lock(mutex_);
      lastIdentityBody_ = req.body;
    }
    if (req.get_header_value("Content-Type") != "application/x-amz-json-1.1" || req.has_header("Authorization")) {
      res.status = 400;
      res.set_content(R"({"__type":"BadRequest","message":"wrong headers"})", "application/x-amz-json-1.1");
      return;
    }
    const Json body = Json::parse(req.body, nullptr, false);
    if (identity == Identity::Refuse) {
      res.status = 400;
      res.set_content(R"({"__type":"NotAuthorizedException","message":"Unauthenticated access is not supported"})",
                      "application/x-amz-json-1.1");
      return;
    }
    if (target == "AWSCognitoIdentityService.GetId") {
      ++getIdCalls;
      if (!body.is_object() || body.value("IdentityPoolId", "").empty()) {
        res.status = 400;
        return;
      }
      res.set_content(identity == Identity::MalformedId ? R"({"IdentityIdentity":5})" : Json{{"IdentityId", kIdentityId}}.dump(),
                      "application/x-amz-json-1.1");
    } else if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity") {
      ++credentialCalls;
      if (!body.is_object() || body.value("IdentityId", "") != kIdentityId) {
        res.status = 400;
        res.set_content(R"({"__type":"ResourceNotFoundException","message":"no such identity"})", "application/x-amz-json-1.1");
        return;
      }
      const std::time_t lifetime = identity == Identity::ShortLived ? 30 : 3600;
      Json credentials = {{"AccessKeyId", kAccessKeyId},
                          {"SecretKey", kSecretKey},
                          {"SessionToken", kSessionToken},
                          {"Expiration", std::time(nullptr) + lifetime}};
      if (identity == Identity::MalformedCredentials) credentials.erase("SessionToken");
      if (identity == Identity::ExpiresBeyondAnyDate) credentials["Expiration"] = 1e300;
      res.set_content(Json{{"IdentityId", kIdentityId}, {"Credentials", credentials}}.dump(), "application/x-amz-json-1.1");
    } else {
      res.status = 400;
    }
  }

  void OnStorage(const httplib::Request& req, httplib::Response& res) {
    ++storageCalls;
    Delay();
    const bool isSigned = req.has_header("Authorization");
    {
      std::lock_guard lock(mutex_);
      lastTarget_ = req.target;
      lastSigned_ = isSigned;
    }
    if (isSigned && !SignatureMatches(req)) {
      ++badSignatures;
      res.status = 403;
      return;
    }
    switch (storage.load()) {
      case Storage::Object: res.set_content(object, "application/json"); break;
      case Storage::Forbidden: res.status = 403; res.set_content("<Error><Code>AccessDenied</Code></Error>", "application/xml"); break;
      case Storage::NotFound: res.status = 404; res.set_content("<Error><Code>NoSuchKey</Code></Error>", "application/xml"); break;
      case Storage::ServerError: res.status = 500; res.set_content("<Error><Code>InternalError</Code></Error>", "application/xml"); break;
      case Storage::Hang: {
        std::unique_lock lock(mutex_);
        release_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
        res.set_content(object, "application/json");
        break;
      }
      case Storage::SlowDrip:
        res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
          for (int i = 0; i < 200; ++i) {
            {
              std::unique_lock lock(mutex_);
              if (release_.wait_for(lock, std::chrono::milliseconds(50), [this] { return released_; })) break;
            }
            if (!sink.write("x", 1)) return false;
          }
          sink.done();
          return true;
        });
        break;
      case Storage::Sized: res.set_content(std::string(sizedBytes, 'a'), "application/octet-stream"); break;
      case Storage::ChunkedSized:
        res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
          const std::string block(64 * 1024, 'b');
          for (std::size_t sent = 0; sent < sizedBytes; sent += block.size()) {
            if (!sink.write(block.data(), std::min(block.size(), sizedBytes - sent))) return false;
          }
          sink.done();
          return true;
        });
        break;
    }
  }

  bool SignatureMatches(const httplib::Request& req) const {
    const SigV4Request request{"GET", req.get_header_value("Host"), req.target, region, "s3",
                               req.get_header_value("x-amz-content-sha256"), req.get_header_value("x-amz-date")};
    for (const auto& [name, value] : SigV4Signer::Sign(request, {kAccessKeyId, kSecretKey, kSessionToken, 0})) {
      if (req.get_header_value(name.c_str()) != value) return false;
    }
    return true;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable release_;
  bool released_ = false;
  std::string lastTarget_;
  bool lastSigned_ = false;
  std::string lastIdentityBody_;
};

}  // namespace platform::testing
