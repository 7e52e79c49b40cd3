/*
 * Drives the storage client against a fake cloud and checks what a read yields: one completion on
 * the main thread, the object or nothing, the requests the fake saw and what was logged.
 * Completions come through the main-thread queue, so a test must keep draining it; Read starts a
 * request, drains and hands back the recorded outcome. The fixture owns the fake and points both
 * endpoints of its settings at it. Failures share one test body fed from a table, while key
 * encoding and default limits are tested without a client.
 */
#include "platform/storage/ObjectStorageClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"
#include "tests/platform/storage/FakeCloud.h"
#include "tests/platform/support/LogCapture.h"

namespace platform {
namespace {

using testing::FakeCloud;
using testing::LogCapture;
using Clock = std::chrono::steady_clock;

// Written by the completion and read by the waiting test. Starting at zero calls lets a test tell
// "never completed" from "completed with nothing", which both leave text empty.
struct Outcome {
  int calls = 0;
  bool onMainThread = true;
  std::optional<std::string> text;
};

// Drains the main-thread queue until the completion came (bounded), then a little longer to
// catch a second one.
void AwaitInto(const std::shared_ptr<Outcome>& outcome) {
  // The bound turns a lost completion into a failed check on calls, where an endless loop would
  // hang the whole run.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (outcome->calls == 0 && Clock::now() < deadline) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Leaving at the first completion would let a duplicate go unnoticed; with these 150 ms it
  // raises calls to 2 and the test fails.
  const auto extra = Clock::now() + std::chrono::milliseconds(150);
  while (Clock::now() < extra) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Makes the asynchronous read look synchronous. The callback holds its own reference to the
// outcome, so a completion that comes after the wait has given up still writes to living memory;
// the caller gets a copy.
Outcome Read(ObjectStorageClient& client, const std::string& bucket, const std::string& key) {
  auto outcome = std::make_shared<Outcome>();
  client.GetObject(bucket, key, [outcome](std::optional<std::string> text) {
    ++outcome->calls;
    // And-ing with the earlier value makes a wrong thread stick: a later completion on the right
    // thread cannot hide it.
    outcome->onMainThread = outcome->onMainThread && engine::MainThread::IsMainThread();
    outcome->text = std::move(text);
  });
  AwaitInto(outcome);
  return *outcome;
}

// A port on which nothing listens: bound, never listening, so connections are refused.
class ClosedPort {
 public:
  // The port in the zeroed address is 0, which asks the system to pick a free one; getsockname
  // then reads back which it was. The socket stays open for the object's life so that no other
  // process can take the port and start answering on it.
  ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() { close(fd_); }
  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class ObjectStorageClientTest : public ::testing::Test {
 protected:
  // Makes the test's own thread the main one, so that Drain and IsMainThread refer to it, then
  // drops whatever an earlier test left in the queue.
  void SetUp() override {
    engine::MainThread::BindToCurrentThread();
    engine::MainThread::Clear();
  }
  void TearDown() override { engine::MainThread::Clear(); }

  // A working setup that tests copy and bend. The 800 ms limit keeps the time-out cases quick; a
  // test that needs a longer read raises requestTimeout itself.
  ObjectStorageSettings Settings() const {
    ObjectStorageSettings s;
    s.identityPoolId = "eu-central-1:pool-0000";
    s.identityRegion = "eu-central-1";
    s.storageRegion = cloud.region;
    s.storageEndpoint = cloud.Endpoint();
    s.identityEndpoint = cloud.IdentityEndpoint();
    s.connectTimeout = std::chrono::milliseconds(1000);
    s.requestTimeout = std::chrono::milliseconds(800);
    return s;
  }

  // Looks through the whole captured log for the fake's three credential values and for the
  // signature part of an authorization header. It sees just what was logged before the call, so it
  // belongs after the read.
  void ExpectNoSecretIn(const LogCapture& log) {
    const std::string all = log.All();
    for (const char* secret : {FakeCloud::kAccessKeyId, FakeCloud::kSecretKey, FakeCloud::kSessionToken}) {
      EXPECT_EQ(all.find(secret), std::string::npos) << "secret in the log: " << all;
    }
    EXPECT_EQ(all.find("Signature="), std::string::npos) << all;
  }

  // As a fixture member it outlives each client a test makes in its body, so no client is left
  // talking to a fake that is gone.
  FakeCloud cloud;
};

TEST_F(ObjectStorageClientTest, SignedReadGivesTheObjectOnceOnTheMainThread) {
  LogCapture log;
  ObjectStorageClient client(Settings());
  const Outcome outcome = Read(client, "test-bucket", "live/server.json");
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.onMainThread);
  // Stops the test here when nothing came, because the next line dereferences the optional.
  ASSERT_TRUE(outcome.text);
  EXPECT_EQ(*outcome.text, cloud.object);
  EXPECT_TRUE(cloud.LastWasSigned());
  EXPECT_EQ(cloud.badSignatures, 0);
  EXPECT_EQ(cloud.LastTarget(), "/test-bucket/live/server.json");
  // The credentials request must carry the identity that the fake gave out in the step before, and
  // nothing else.
  EXPECT_EQ(cloud.LastIdentityBody(), R"({"IdentityId":")" + std::string(FakeCloud::kIdentityId) + R"("})");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.All();
  ExpectNoSecretIn(log);
}

// RefusedConnection is a choice of endpoint, not a behaviour of the fake, hence its own switch
// beside the identity and storage modes.
enum class Setup { Normal, RefusedConnection };

// One row of the table. expectedStorageCalls tells how far the read got: 0 when it failed before
// reaching the fake's storage, 1 when storage was asked and its answer was the trouble. As each
// row expects at most 1, a silent retry that reaches storage would fail the test. sizedBytes is 0
// in rows whose storage mode has no size.
struct FailureCase {
  const char* name;
  FakeCloud::Identity identity;
  FakeCloud::Storage storage;
  std::size_t sizedBytes;
  Setup setup;
  int expectedStorageCalls;
  const char* logSays;
};

class ObjectStorageFailureTest : public ObjectStorageClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ObjectStorageFailureTest, CompletesOnceOnTheMainThreadWithNothing) {
  const FailureCase& c = GetParam();
  cloud.identity = c.identity;
  cloud.storage = c.storage;
  cloud.sizedBytes = c.sizedBytes;
  ClosedPort closed;
  ObjectStorageSettings settings = Settings();
  if (c.setup == Setup::RefusedConnection) settings.storageEndpoint = closed.Endpoint();

  // Declared before the client and so destroyed after it, which keeps messages from the client's
  // own shutdown captured too.
  LogCapture log;
  ObjectStorageClient client(settings);
  const Outcome outcome = Read(client, "test-bucket", "live/server.json");
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.onMainThread);
  // The streamed part is evaluated just when the check fails, that is when text is present, so the
  // dereference holds. The cut to 80 characters keeps a megabyte answer out of the report.
  EXPECT_FALSE(outcome.text) << outcome.text->substr(0, 80);
  EXPECT_EQ(cloud.storageCalls, c.expectedStorageCalls);
  EXPECT_EQ(cloud.badSignatures, 0);
  EXPECT_TRUE(log.Contains(c.logSays)) << log.All();
  ExpectNoSecretIn(log);
}

// Equals 1048576, the number the oversize rows expect in the log message.
constexpr std::size_t kMiB = 1024 * 1024;

// The identity rows and the refused connection expect no storage call. The two oversize rows reach
// the cap differently: one answer is a single byte over it, 1048577, while the chunked one is
// three times the cap. The lambda turns each row's name into the test's suffix, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectStorageFailureTest,
    ::testing::Values(
        FailureCase{"IdentityError", FakeCloud::Identity::Refuse, FakeCloud::Storage::Object, 0, Setup::Normal, 0,
                    "NotAuthorizedException"},
        FailureCase{"MalformedIdentityAnswer", FakeCloud::Identity::MalformedId, FakeCloud::Storage::Object, 0, Setup::Normal,
                    0, "GetId gave a malformed answer"},
        FailureCase{"MalformedCredentials", FakeCloud::Identity::MalformedCredentials, FakeCloud::Storage::Object, 0,
                    Setup::Normal, 0, "GetCredentialsForIdentity gave a malformed answer"},
        FailureCase{"Forbidden403", FakeCloud::Identity::Ok, FakeCloud::Storage::Forbidden, 0, Setup::Normal, 1, "HTTP 403"},
        FailureCase{"NotFound404", FakeCloud::Identity::Ok, FakeCloud::Storage::NotFound, 0, Setup::Normal, 1, "HTTP 404"},
        FailureCase{"ServerError500", FakeCloud::Identity::Ok, FakeCloud::Storage::ServerError, 0, Setup::Normal, 1,
                    "HTTP 500"},
        FailureCase{"ExpirationBeyondAnyDate", FakeCloud::Identity::ExpiresBeyondAnyDate, FakeCloud::Storage::Object, 0,
                    Setup::Normal, 0, "GetCredentialsForIdentity gave a malformed answer"},
        FailureCase{"RefusedConnection", FakeCloud::Identity::Ok, FakeCloud::Storage::Object, 0, Setup::RefusedConnection, 0,
                    "connect"},
        FailureCase{"TimeOut", FakeCloud::Identity::Ok, FakeCloud::Storage::Hang, 0, Setup::Normal, 1, "timed out"},
        FailureCase{"SlowDripPastTheTimeOut", FakeCloud::Identity::Ok, FakeCloud::Storage::SlowDrip, 0, Setup::Normal, 1,
                    "timed out"},
        FailureCase{"OversizedAnswer", FakeCloud::Identity::Ok, FakeCloud::Storage::Sized, kMiB + 1, Setup::Normal, 1,
                    "larger than 1048576 bytes"},
        FailureCase{"OversizedChunkedAnswer", FakeCloud::Identity::Ok, FakeCloud::Storage::ChunkedSized, 3 * kMiB,
                    Setup::Normal, 1, "larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the oversize row: 1048576 bytes pass and 1048577 do not, which pins the
// comparison to the exact byte.
TEST_F(ObjectStorageClientTest, AnswerOfExactlyTheCapIsAccepted) {
  cloud.storage = FakeCloud::Storage::Sized;
  cloud.sizedBytes = kMiB;
  ObjectStorageClient client(Settings());
  const Outcome outcome = Read(client, "test-bucket", "big.bin");
  ASSERT_TRUE(outcome.text);
  EXPECT_EQ(outcome.text->size(), kMiB);
}

// Both reads use one client, so the second can succeed just if the first refusal was not
// remembered.
TEST_F(ObjectStorageClientTest, IdentityServiceRefusalOfTheIdentityIsAskedAfreshNextTime) {
  cloud.identity = FakeCloud::Identity::Refuse;
  ObjectStorageClient client(Settings());
  EXPECT_FALSE(Read(client, "test-bucket", "k").text);
  cloud.identity = FakeCloud::Identity::Ok;
  EXPECT_TRUE(Read(client, "test-bucket", "k").text);
}

// Counts identity traffic across two clients. The first makes one GetId and one credentials call
// for two reads. The second adds one GetId, giving 2, and fetches credentials for each of its
// reads, giving 1 + 2 = 3.
TEST_F(ObjectStorageClientTest, CredentialsAreKeptUntilTheyExpire) {
  ObjectStorageClient client(Settings());
  EXPECT_TRUE(Read(client, "test-bucket", "a").text);
  EXPECT_TRUE(Read(client, "test-bucket", "b").text);
  EXPECT_EQ(cloud.getIdCalls, 1);
  EXPECT_EQ(cloud.credentialCalls, 1);

  cloud.identity = FakeCloud::Identity::ShortLived;  // expires within the renewal margin
  ObjectStorageClient shortLived(Settings());
  EXPECT_TRUE(Read(shortLived, "test-bucket", "a").text);
  EXPECT_TRUE(Read(shortLived, "test-bucket", "b").text);
  EXPECT_EQ(cloud.getIdCalls, 2);         // the identity itself is kept
  EXPECT_EQ(cloud.credentialCalls, 3);    // the credentials are renewed
}

TEST_F(ObjectStorageClientTest, OneDeadlineHoldsForAllExchangesOfASignedRead) {
  // Each of the three exchanges answers well within the read's limit, together they do not.
  cloud.answerDelayMs = 350;
  // Three answers at 350 ms take at least 1050 ms, over the limit of 800, though each alone stays
  // under it. A limit restarted for each exchange would let this read succeed and fail the test.
  LogCapture log;
  ObjectStorageClient client(Settings());  // 800 ms for the read
  const Outcome slow = Read(client, "test-bucket", "k");
  EXPECT_EQ(slow.calls, 1);
  EXPECT_FALSE(slow.text);
  EXPECT_TRUE(log.Contains("timed out")) << log.All();
  // With time for all three the same read succeeds.
  ObjectStorageSettings roomy = Settings();
  roomy.requestTimeout = std::chrono::milliseconds(3000);
  // A new client holds no credentials yet, so it goes through all three exchanges again and the
  // comparison is fair.
  ObjectStorageClient patient(roomy);
  EXPECT_TRUE(Read(patient, "test-bucket", "k").text);
}

TEST_F(ObjectStorageClientTest, WithoutIdentityPoolTheReadIsAPlainGet) {
  ObjectStorageSettings settings = Settings();
  settings.identityPoolId.clear();
  settings.identityEndpoint = ClosedPort().Endpoint();  // must not be needed
  ObjectStorageClient client(settings);
  const Outcome outcome = Read(client, "test-bucket", "live/server.json");
  ASSERT_TRUE(outcome.text);
  EXPECT_FALSE(cloud.LastWasSigned());
  EXPECT_EQ(cloud.getIdCalls + cloud.credentialCalls, 0);
}

// Space becomes %20, plus %2B, the two bytes of the u-umlaut %C3%BC, and ? and # become %3F and
// %23, so neither starts a query or a fragment. Slashes stay as separators. The fake's count of
// bad signatures shows that the path signed is the path sent.
TEST_F(ObjectStorageClientTest, KeyIsSentPercentEncodedAndSignedAsSent) {
  ObjectStorageClient client(Settings());
  const Outcome outcome = Read(client, "test-bucket", "data/server data+v2 \xC3\xBC?#.json");
  ASSERT_TRUE(outcome.text);
  EXPECT_EQ(cloud.LastTarget(), "/test-bucket/data/server%20data%2Bv2%20%C3%BC%3F%23.json");
  EXPECT_TRUE(Read(client, "test-bucket", "a/../b.json").text);
  EXPECT_EQ(cloud.LastTarget(), "/test-bucket/a/../b.json");  // as signed, not squashed
  EXPECT_EQ(cloud.badSignatures, 0);
}

// The prefix ends in a slash, yet the target has just one slash between "storage" and the bucket.
TEST_F(ObjectStorageClientTest, EndpointPrefixIsKept) {
  ObjectStorageSettings settings = Settings();
  settings.storageEndpoint = cloud.Endpoint() + "/storage/";
  ObjectStorageClient client(settings);
  Read(client, "test-bucket", "k.json");
  EXPECT_EQ(cloud.LastTarget(), "/storage/test-bucket/k.json");
}

// A refused name still completes, once and with nothing, so callers need no separate path for it.
// The storage count is checked at the end and covers all six reads: four bad names, a region with
// a dot in it and an endpoint that is not HTTP.
TEST_F(ObjectStorageClientTest, NamesThatCannotBeInAHostAreRefusedWithoutTraffic) {
  const std::pair<std::string, std::string> cases[] = {
      {"Bad_Bucket", "k"}, {"evil.com/x?", "k"}, {"", "k"}, {"test-bucket", ""}};
  ObjectStorageClient client(Settings());
  for (const auto& [bucket, key] : cases) {
    const Outcome outcome = Read(client, bucket, key);
    EXPECT_EQ(outcome.calls, 1) << bucket << "/" << key;
    EXPECT_FALSE(outcome.text) << bucket << "/" << key;
  }
  ObjectStorageSettings badRegion = Settings();
  badRegion.storageRegion = "eu-central-1.evil";
  ObjectStorageClient other(badRegion);
  EXPECT_FALSE(Read(other, "test-bucket", "k").text);
  ObjectStorageSettings notHttp = Settings();
  notHttp.storageEndpoint = "file:///etc";
  ObjectStorageClient third(notHttp);
  EXPECT_FALSE(Read(third, "test-bucket", "k").text);
  EXPECT_EQ(cloud.storageCalls, 0);
}

// All three reads are handed over before the queue is drained here. Each callback carries its own
// index, and comparing the whole vector catches a swapped, missing or repeated completion in one
// check.
TEST_F(ObjectStorageClientTest, ReadsQueuedTogetherEachCompleteOnceInOrder) {
  ObjectStorageClient client(Settings());
  auto order = std::make_shared<std::vector<int>>();
  for (int i = 0; i < 3; ++i) {
    const std::string key = std::string("k").append(std::to_string(i));  // g++ 12 warns wrongly on "k" + string
    client.GetObject("test-bucket", key, [order, i](std::optional<std::string> text) {
      EXPECT_TRUE(text);
      order->push_back(i);
    });
  }
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (order->size() < 3 && Clock::now() < deadline) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(*order, (std::vector<int>{0, 1, 2}));
}

// The 15 s limit is far longer than the test waits, so a time-out cannot be what ends the hanging
// request. Waiting until the fake has seen the storage call makes sure the client is destroyed
// with a read in flight, not before it began.
TEST_F(ObjectStorageClientTest, DestroyedClientCancelsAndNeverCompletes) {
  cloud.storage = FakeCloud::Storage::Hang;
  ObjectStorageSettings settings = Settings();
  settings.requestTimeout = std::chrono::milliseconds(15000);
  // Shared with the callback, so a completion that wrongly came after the client's end would be
  // counted and not write to a dead variable.
  auto calls = std::make_shared<int>(0);
  {
    ObjectStorageClient client(settings);
    client.GetObject("test-bucket", "k", [calls](std::optional<std::string>) { ++*calls; });
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (cloud.storageCalls == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Gives a completion already in the queue, or one still on its way, time to show itself.
  const auto until = Clock::now() + std::chrono::milliseconds(200);
  while (Clock::now() < until) engine::MainThread::Drain();
  EXPECT_EQ(*calls, 0);
}

// Letters, digits, and - _ . ~ stay as they are, as does the slash. A percent sign is encoded like
// other bytes, so a key that looks encoded already is taken literally: "..%2F" becomes "..%252F".
TEST(ObjectStorageKeyTest, EncodesEveryByteOutsideTheUnreservedSetAndSlash) {
  const std::pair<const char*, const char*> cases[] = {
      {"server.json", "server.json"},
      {"a/b/c", "a/b/c"},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b+c", "a%20b%2Bc"},
      {"?#%&=:@!$'()*,;", "%3F%23%25%26%3D%3A%40%21%24%27%28%29%2A%2C%3B"},
      {"\xC3\xBC", "%C3%BC"},
      {"..%2F", "..%252F"},
  };
  for (const auto& [key, encoded] : cases) EXPECT_EQ(ObjectStorageClient::EncodeKey(key), encoded) << key;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The limits are declared in two structs. Checking the storage defaults against numbers and the
// HTTP defaults against the storage ones makes a change to just one of them fail here.
TEST(ObjectStorageSettingsTest, DefaultsAreTheAgreedLimits) {
  const ObjectStorageSettings defaults;
  EXPECT_EQ(defaults.connectTimeout, std::chrono::seconds(5));
  EXPECT_EQ(defaults.requestTimeout, std::chrono::seconds(15));
  EXPECT_EQ(defaults.maxAnswerBytes, 1024u * 1024u);
  const HttpLimits http;
  EXPECT_EQ(http.connectTimeout, defaults.connectTimeout);
  EXPECT_EQ(http.requestTimeout, defaults.requestTimeout);
  EXPECT_EQ(http.maxAnswerBytes, defaults.maxAnswerBytes);
}

}  // namespace
}  // namespace platform
