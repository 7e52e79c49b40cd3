/*
 * Checks the request signer against recorded vectors, the case without a session token, and the
 * date and hash helpers it offers. Signing takes its date from the request, so results are
 * repeatable.
 */
#include "platform/storage/SigV4Signer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

TEST(SigV4SignerTest, GivesTheHeadersOfTheProvidersOwnLibraryForEveryVector) {
  std::ifstream in(SKYSWING_SOURCE_DIR "/tests/platform/data/sigv4-storage-get.json");
  ASSERT_TRUE(in) << "vectors file missing";
  const auto file = nlohmann::json::parse(in);
  // An empty list would skip the loop and pass without checking anything.
  ASSERT_FALSE(file["vectors"].empty());
  for (const auto& v : file["vectors"]) {
    SCOPED_TRACE(v["name"].get<std::string>());
    // Filled by position, so this order must follow the struct's fields.
    const SigV4Request request{v["method"], v["host"], v["path"], v["region"], v["service"], v["payloadHash"], v["signingDate"]};
    const StorageCredentials credentials{v["credentials"]["accessKeyId"], v["credentials"]["secretAccessKey"],
                                         v["credentials"]["sessionToken"], 0};
    // Maps make the comparison independent of header order, while a missing or extra name still
    // fails.
    std::map<std::string, std::string> signedHeaders;
    for (const auto& [name, value] : SigV4Signer::Sign(request, credentials)) signedHeaders[name] = value;
    std::map<std::string, std::string> expected;
    for (const auto& [name, value] : v["expectedHeaders"].items()) expected[name] = value;
    EXPECT_EQ(signedHeaders, expected);
  }
}

TEST(SigV4SignerTest, WithoutSessionTokenTheTokenHeaderIsNeitherAddedNorSigned) {
  const SigV4Request request{"GET", "b.s3.us-east-1.amazonaws.com", "/k", "us-east-1", "s3", SigV4Signer::kEmptyPayloadHash,
                             "20261223T100000Z"};
  const auto headers = SigV4Signer::Sign(request, {"AKID", "secret", "", 0});
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[2].first, "authorization");
  // The comma closes the list: with a signed token header, another name would follow x-amz-date
  // and the search would fail.
  EXPECT_NE(headers[2].second.find("SignedHeaders=host;x-amz-content-sha256;x-amz-date,"), std::string::npos);
}

TEST(SigV4SignerTest, DateAndHashHelpers) {
  EXPECT_EQ(SigV4Signer::AmzDate(1798020000), "20261223T100000Z");
  EXPECT_EQ(SigV4Signer::Sha256Hex(""), SigV4Signer::kEmptyPayloadHash);
  EXPECT_EQ(SigV4Signer::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace platform
