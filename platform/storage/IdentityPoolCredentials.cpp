/*
 * Trades an identity pool id for temporary storage credentials in two steps: GetId yields an
 * identity, and GetCredentialsForIdentity yields keys with an expiry. Get keeps both results in
 * the object, so a call with fresh credentials needs no network, and a renewal usually needs only
 * the second step. Both steps go through Call, which posts JSON and logs failures. They share the
 * caller's deadline, and Get takes no lock of its own around the kept values.
 */
#include "platform/storage/IdentityPoolCredentials.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Credentials this close to their expiry are renewed first, so a read never starts with
// credentials that lapse on the way.
constexpr std::time_t kRenewMarginSeconds = 60;

// False for a missing field, another type or an empty text, so the get<std::string>() calls that
// follow a true result cannot throw.
bool NonEmptyString(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() && !it->get<std::string>().empty();
}

// The last second of the year 9999.
constexpr double kLatestExpiration = 253402300799.0;

// Accepts whole or fractional seconds and drops the fraction: 1000.75 becomes 1000.
std::optional<std::time_t> ExpirationOf(const Json& credentials) {
  const auto it = credentials.find("Expiration");
  if (it == credentials.end() || !it->is_number()) return std::nullopt;
  const double seconds = it->get<double>();
  // Written as a negated range so that NaN fails as well. The bounds also keep the cast to time_t
  // within what a 64-bit type holds.
  if (!(seconds >= 0.0 && seconds <= kLatestExpiration)) return std::nullopt;
  return static_cast<std::time_t>(seconds);
}

}  // namespace

// An explicit endpoint replaces the URL built from the region, so the region is then not checked.
// Otherwise "eu-west-1" passes, while an empty region or one with a slash or a dot does not. The
// result is only stored here; Get reports it. The limits carry no deadline, since each call brings
// its own.
IdentityPoolCredentials::IdentityPoolCredentials(const ObjectStorageSettings& settings)
    : poolId_(settings.identityPoolId),
      url_(settings.identityEndpoint.empty() ? "https://cognito-identity." + settings.identityRegion + ".amazonaws.com/"
                                             : settings.identityEndpoint),
      limits_{settings.connectTimeout, settings.requestTimeout, settings.maxAnswerBytes, std::nullopt},
      // The region becomes part of a host name: only the characters region names have.
      validRegion_(!settings.identityEndpoint.empty() ||
                   (!settings.identityRegion.empty() &&
                    settings.identityRegion.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos)) {}

// Returns the body of a 200 answer and nothing otherwise. serviceRefused is written only when
// another status arrives, so after a time-out or lost connection it keeps the caller's value.
std::optional<std::string> IdentityPoolCredentials::Call(const char* target, const std::string& body,
                                                         const std::atomic<bool>* cancel,
                                                         std::chrono::steady_clock::time_point deadline, bool& serviceRefused) {
  HttpRequest request;
  request.method = "POST";
  request.url = url_;
  request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                     {"X-Amz-Target", std::string("AWSCognitoIdentityService.") + target}};
  request.body = body;
  HttpLimits limits = limits_;
  limits.deadline = deadline;
  const HttpResponse response = HttpClient::Perform(request, limits, cancel);
  if (!response.received) {
    engine::Debug::LogWarning(std::string("ObjectStorage: identity ") + target + " failed: " + response.failure);
    return std::nullopt;
  }
  if (response.status != 200) {
    // Only a 4xx counts as a refusal: 400 sets the flag, 503 clears it, since a server error says
    // nothing about the identity.
    serviceRefused = response.status >= 400 && response.status < 500;
    // With exceptions turned off, a body that is not JSON gives a discarded value, which fails
    // is_object and leaves the default type text.
    const Json error = Json::parse(response.body, nullptr, false);
    std::string type = "no error type";
    if (error.is_object() && NonEmptyString(error, "__type")) type = error["__type"].get<std::string>();
    engine::Debug::LogWarning(std::string("ObjectStorage: identity ") + target + " answered HTTP " +
                              std::to_string(response.status) + " (" + type + ")");
    return std::nullopt;
  }
  return response.body;
}

std::optional<StorageCredentials> IdentityPoolCredentials::Get(std::time_t now, const std::atomic<bool>* cancel,
                                                               std::chrono::steady_clock::time_point deadline) {
  // The margin is strict: with now at 1000, an expiry of 1061 is still served and one of 1060 is
  // renewed.
  if (kept_ && now + kRenewMarginSeconds < kept_->expiration) return kept_;
  // Dropped before the renewal, so a failed renewal returns nothing rather than the old
  // credentials.
  kept_.reset();
  if (!validRegion_) {
    engine::Debug::LogWarning("ObjectStorage: the identity region is not a region name");
    return std::nullopt;
  }

  bool refused = false;
  // The identity outlives the credentials, so this step is skipped until a refusal clears it.
  if (identityId_.empty()) {
    const auto answer = Call("GetId", Json{{"IdentityPoolId", poolId_}}.dump(), cancel, deadline, refused);
    if (!answer) return std::nullopt;
    const Json parsed = Json::parse(*answer, nullptr, false);
    if (!parsed.is_object() || !NonEmptyString(parsed, "IdentityId")) {
      engine::Debug::LogWarning("ObjectStorage: identity GetId gave a malformed answer");
      return std::nullopt;
    }
    identityId_ = parsed["IdentityId"].get<std::string>();
  }

  // Uses the same absolute deadline as GetId, so time spent there shortens what is left here.
  const auto answer = Call("GetCredentialsForIdentity", Json{{"IdentityId", identityId_}}.dump(), cancel, deadline, refused);
  if (!answer) {
    // A refused identity (deleted, pool changed) is asked for afresh next time.
    if (refused) identityId_.clear();
    return std::nullopt;
  }
  const Json parsed = Json::parse(*answer, nullptr, false);
  const Json* credentials = nullptr;
  if (parsed.is_object() && parsed.contains("Credentials") && parsed["Credentials"].is_object()) {
    // Points into parsed, which must stay alive until the fields are copied out below.
    credentials = &parsed["Credentials"];
  }
  // Seconds since 1970; a time outside the calendar (1e300, say) is no expiry a service gives.
  const auto expiration = credentials ? ExpirationOf(*credentials) : std::nullopt;
  // Every field is checked before kept_ is set, so incomplete credentials are never kept.
  if (!credentials || !NonEmptyString(*credentials, "AccessKeyId") || !NonEmptyString(*credentials, "SecretKey") ||
      !NonEmptyString(*credentials, "SessionToken") || !expiration) {
    engine::Debug::LogWarning("ObjectStorage: identity GetCredentialsForIdentity gave a malformed answer");
    return std::nullopt;
  }
  kept_ = StorageCredentials{(*credentials)["AccessKeyId"].get<std::string>(), (*credentials)["SecretKey"].get<std::string>(),
                             (*credentials)["SessionToken"].get<std::string>(), *expiration};
  return kept_;
}

}  // namespace platform
