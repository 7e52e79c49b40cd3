/*
 * Reads one stored object on a worker thread and hands its text, or nothing, back on the main
 * thread. GetObject queues a Job; Read then checks the names, builds the address, signs the
 * request if a pool is set, and performs it. The host and path that get signed are the same
 * strings that are sent, since a signature over anything else would be refused. Every failure
 * inside Read ends as an empty result, so the completion has one case to handle.
 */
#include "platform/storage/ObjectStorageClient.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "platform/storage/Digest.h"
#include "platform/storage/EndpointUrl.h"
#include "platform/storage/HttpClient.h"
#include "platform/storage/SigV4Signer.h"

namespace platform {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Bucket and region names become part of a host name: only the characters the provider allows.
bool ValidName(const std::string& name, const char* extra) {
  // With "-" and "." as extras, "my-bucket.1" passes, while "My_Bucket" and an empty name fail.
  return !name.empty() && std::all_of(name.begin(), name.end(), [extra](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::string_view(extra).find(c) != std::string_view::npos;
  });
}

}  // namespace

ObjectStorageClient::ObjectStorageClient(ObjectStorageSettings settings)
    : settings_(std::move(settings)), credentials_(settings_) {}

ObjectStorageClient::~ObjectStorageClient() {
  *alive_ = false;
  // Stop joins the worker, so no Read is still using settings_ or credentials_ when the members
  // are destroyed.
  worker_.Stop();
}

std::string ObjectStorageClient::EncodeKey(std::string_view key) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(key.size());
  for (const unsigned char c : key) {
    // The slash stays as it is because it separates the parts of the path.
    if (Unreserved(c) || c == '/') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      // High half of the byte first, then the low half: a space (0x20) becomes "%20".
      encoded += digits[c >> 4];
      encoded += digits[c & 0x0f];
    }
  }
  return encoded;
}

void ObjectStorageClient::GetObject(std::string bucket, std::string key, Completion onComplete) {
  worker_.Post([this, job = Job{std::move(bucket), std::move(key), std::move(onComplete)}]() mutable {
    // Read takes the job by const reference, so its completion is still there to be moved out
    // below.
    std::optional<std::string> text = Read(job);
    // A read cut short by Stop must not be reported as a failed one.
    if (worker_.Stopping()) return;
    engine::MainThread::Post([alive = alive_, done = std::move(job.onComplete), text = std::move(text)]() mutable {
      // The flag is a shared copy, so it can be read after the client is gone.
      if (*alive && done) done(std::move(text));
    });
  });
}

std::optional<std::string> ObjectStorageClient::Read(const Job& job) {
  // One limit for the whole read: the identity calls and the storage read share it.
  const auto deadline = std::chrono::steady_clock::now() + settings_.requestTimeout;
  const std::string what = job.bucket + "/" + job.key;
  if (!ValidName(job.bucket, "-.") || job.key.empty()) {
    engine::Debug::LogWarning("ObjectStorage: refused to read " + what + ": not a bucket name and key");
    return std::nullopt;
  }
  const bool sign = !settings_.identityPoolId.empty();
  // The region goes into the default host name and into the signature; an unsigned read from an
  // override endpoint uses neither.
  if ((settings_.storageEndpoint.empty() || sign) && !ValidName(settings_.storageRegion, "-")) {
    engine::Debug::LogWarning("ObjectStorage: refused to read " + what + ": storage region is not a region name");
    return std::nullopt;
  }

  Target target;
  const std::string encodedKey = EncodeKey(job.key);
  if (settings_.storageEndpoint.empty()) {
    target.host = job.bucket + ".s3." + settings_.storageRegion + ".amazonaws.com";
    target.path = "/" + encodedKey;
    target.url = "https://" + target.host;
  } else {
    const auto endpoint = ParseEndpoint(settings_.storageEndpoint);
    if (!endpoint) {
      engine::Debug::LogWarning("ObjectStorage: the storage endpoint override is not an http(s) URL");
      return std::nullopt;
    }
    target = *endpoint;
    // Appending keeps a path prefix that came with the endpoint.
    target.path += "/" + job.bucket + "/" + encodedKey;
  }
  target.url += target.path;

  HttpRequest request;
  request.url = target.url;
  request.headers = {{"Host", target.host}};
  if (sign) {
    std::string why;
    if (!DigestsAvailable(why)) {
      engine::Debug::LogWarning("ObjectStorage: reading " + what + " cannot be signed: " + why);
      return std::nullopt;
    }
    // One moment serves both the expiry check of the credentials and the date in the signature.
    const std::time_t now = std::time(nullptr);
    const auto credentials = credentials_.Get(now, &worker_.Stopping(), deadline);
    if (!credentials) return std::nullopt;  // the identity step logged why
    const SigV4Request toSign{"GET", target.host, target.path, settings_.storageRegion, "s3",
                              SigV4Signer::kEmptyPayloadHash, SigV4Signer::AmzDate(now)};
    for (auto& header : SigV4Signer::Sign(toSign, *credentials)) request.headers.push_back(std::move(header));
  }

  // The deadline still counts from the start of Read: if the identity calls took 4 of the default
  // 15 seconds, 11 are left here.
  const HttpLimits limits{settings_.connectTimeout, settings_.requestTimeout, settings_.maxAnswerBytes, deadline};
  const HttpResponse response = HttpClient::Perform(request, limits, &worker_.Stopping());
  if (!response.received) {
    engine::Debug::LogWarning("ObjectStorage: reading " + what + " failed: " + response.failure);
    return std::nullopt;
  }
  // Without this check the body of an error answer, such as a 404, would be returned as the
  // object's text.
  if (response.status != 200) {
    engine::Debug::LogWarning("ObjectStorage: reading " + what + " answered HTTP " + std::to_string(response.status));
    return std::nullopt;
  }
  return response.body;
}

}  // namespace platform
