/*
 * Computes the headers that authenticate one request: a canonical text of the request is hashed,
 * and that hash is signed with a key derived from the secret. Sign gathers its headers first,
 * because one list feeds the canonical text, the list of signed names and the result.
 */
#include "platform/storage/SigV4Signer.h"

#include "platform/storage/Digest.h"

namespace platform {
namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
  // Lower case matters, because the hex of the request hash is itself part of the signed text.
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 0x0f];
  }
  return hex;
}

std::string Hmac(std::string_view key, std::string_view data) {
  const Sha256Digest out = HmacSha256(key, data);
  // Raw bytes, not hex: the next Hmac takes them as its key.
  return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

}  // namespace

std::string SigV4Signer::Sha256Hex(std::string_view data) {
  const Sha256Digest digest = Sha256(data);
  return Hex(digest.data(), digest.size());
}

std::string SigV4Signer::AmzDate(std::time_t moment) {
  std::tm utc{};
  gmtime_r(&moment, &utc);
  char text[20];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

SigV4Signer::Headers SigV4Signer::Sign(const SigV4Request& request, const StorageCredentials& credentials) {
  Headers added = {{"x-amz-content-sha256", request.payloadHash}, {"x-amz-date", request.amzDate}};
  // Added last because the names must stay in alphabetical order: content, date, security.
  if (!credentials.sessionToken.empty()) added.emplace_back("x-amz-security-token", credentials.sessionToken);

  // Canonical headers: host first, then the added ones; all names are already sorted.
  std::string canonicalHeaders = "host:" + request.host + "\n";
  std::string signedHeaders = "host";
  for (const auto& [name, value] : added) {
    canonicalHeaders += name + ":" + value + "\n";
    signedHeaders += ";" + name;
  }
  // The canonical headers end with their own newline, so the one added here makes the required
  // blank line before the names.
  const std::string canonicalRequest = request.method + "\n" + request.path + "\n" + /*query*/ "\n" +
                                       canonicalHeaders + "\n" + signedHeaders + "\n" + request.payloadHash;

  // "20261223T100000Z" gives "20261223".
  const std::string day = request.amzDate.substr(0, 8);
  const std::string scope = day + "/" + request.region + "/" + request.service + "/aws4_request";
  const std::string stringToSign = "AWS4-HMAC-SHA256\n" + request.amzDate + "\n" + scope + "\n" + Sha256Hex(canonicalRequest);

  // Each result is the key of the next step, which ties the final key to one day, region and
  // service.
  const std::string dateKey = Hmac("AWS4" + credentials.secretKey, day);
  const std::string regionKey = Hmac(dateKey, request.region);
  const std::string serviceKey = Hmac(regionKey, request.service);
  const std::string signingKey = Hmac(serviceKey, "aws4_request");
  const std::string signature = Hmac(signingKey, stringToSign);

  // Appended after signing, since the signature cannot cover the header that carries it.
  added.emplace_back("authorization", "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + scope +
                                          ", SignedHeaders=" + signedHeaders + ", Signature=" +
                                          Hex(reinterpret_cast<const unsigned char*>(signature.data()), signature.size()));
  return added;
}

}  // namespace platform
