/*
 * Tests the analytics and attribution writers through the files they leave in the data folder, one
 * JSON object per line. Both writers keep static state, so the fixture resets them around each
 * test and points the engine at a temporary folder. The first tests fix the line format; the later
 * ones cover events sent before the start, an unusable folder, a write cut short, and a fragment
 * left by an earlier run.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Application.h"
#include "platform/events/AnalyticsClient.h"
#include "platform/events/AttributionTracker.h"
#include "platform/events/EventLog.h"
#include "tests/platform/support/LogCapture.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be opened gives an empty list. Trailing text without a newline still counts
// as a line, so a torn fragment shows up in the count.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Keys come back in the order they were written because Json is ordered_json; the default json
// type sorts them by name, which would hide a change of order.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// timegm reads the fields as UTC, where mktime would shift them by the local time zone. A failed
// parse is not reported, so callers check the shape of the text themselves.
std::time_t ParseUtc(const std::string& text) {
  std::tm tm{};
  strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
  return timegm(&tm);
}

class EventFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir.Path().string());
    AnalyticsClient::Reset();
    AttributionTracker::Reset();
  }
  // The temporary folder is a member and outlives TearDown, so the writers are reset while their
  // folder still exists.
  void TearDown() override {
    AnalyticsClient::Reset();
    AttributionTracker::Reset();
    engine::Application::Reset();
  }
  testing_support::TempDir dir;
};

TEST_F(EventFilesTest, ProgressionEventsAreJsonLinesWithTimeStatusAndName) {
  // Timestamps hold whole seconds, as does time(nullptr), so each must lie between before and
  // after with both ends included, even if the whole test runs within one second.
  const std::time_t before = std::time(nullptr);
  AnalyticsClient::Initialize();
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "level001");
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Complete, "level001");
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Fail, "level1235");
  const std::time_t after = std::time(nullptr);

  const auto lines = Lines(dir / AnalyticsClient::kFileName);
  // This has to be an assert: the loop indexes expected by line number, and a fourth line would
  // read past its three entries.
  ASSERT_EQ(lines.size(), 3u);
  const std::pair<const char*, const char*> expected[] = {{"start", "level001"}, {"complete", "level001"}, {"fail", "level1235"}};
  static const std::regex timeShape(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  for (size_t i = 0; i < lines.size(); ++i) {
    const Json line = Json::parse(lines[i]);
    EXPECT_EQ(Keys(line), (std::vector<std::string>{"time", "status", "progression"})) << lines[i];
    const std::string time = line["time"];
    EXPECT_TRUE(std::regex_match(time, timeShape)) << time;
    EXPECT_GE(ParseUtc(time), before);
    EXPECT_LE(ParseUtc(time), after);
    EXPECT_EQ(line["status"], expected[i].first);
    EXPECT_EQ(line["progression"], expected[i].second);
  }
}

TEST_F(EventFilesTest, AttributionEventsAreJsonLinesWithTimeAndToken) {
  AttributionTracker::Start();
  AttributionTracker::TrackEvent("App_install");
  AttributionTracker::TrackEvent("App_launched");
  const auto lines = Lines(dir / AttributionTracker::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Keys(Json::parse(lines[0])), (std::vector<std::string>{"time", "event"}));
  EXPECT_EQ(Json::parse(lines[0])["event"], "App_install");
  EXPECT_EQ(Json::parse(lines[1])["event"], "App_launched");
  // The analytics client was not initialized, so its file must not appear; the two writers do not
  // share one.
  EXPECT_FALSE(std::filesystem::exists(dir / AnalyticsClient::kFileName));
}

TEST_F(EventFilesTest, EventsBeforeStartAreDroppedWithAWarning) {
  testing::LogCapture log;
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "level001");
  AttributionTracker::TrackEvent("App_install");
  EXPECT_FALSE(std::filesystem::exists(dir / AnalyticsClient::kFileName));
  EXPECT_FALSE(std::filesystem::exists(dir / AttributionTracker::kFileName));
  // One warning for each dropped event, one from each writer.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << log.All();
}

// A raw newline would split the event over two lines. Escaped as JSON it stays on one, and parsing
// gives back the original name.
TEST_F(EventFilesTest, NamesNeedingEscapesStayOneValidLine) {
  AttributionTracker::Start();
  AttributionTracker::TrackEvent("quote\" newline\n end");
  const auto lines = Lines(dir / AttributionTracker::kFileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Json::parse(lines[0])["event"], "quote\" newline\n end");
}

TEST_F(EventFilesTest, AppendsToWhatEarlierRunsWrote) {
  { std::ofstream(dir / AttributionTracker::kFileName) << R"({"time":"2026-12-22T10:00:00Z","event":"App_install"})" << "\n"; }
  AttributionTracker::Start();
  AttributionTracker::TrackEvent("App_launched");
  const auto lines = Lines(dir / AttributionTracker::kFileName);
  // Two lines mean the existing one was kept; a writer that truncated the file on opening would
  // leave one.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[1])["event"], "App_launched");
}

TEST_F(EventFilesTest, UnwritableDataFolderIsAWarningNotACrash) {
  // An ordinary file stands where the folder should be, so nothing can be created beneath it.
  // Unlike removed permissions, this also holds when the tests run as root.
  const auto blocker = dir / "not-a-folder";
  { std::ofstream(blocker) << "x"; }
  engine::Application::SetPersistentDataPath(blocker.string());
  testing::LogCapture log;
  AnalyticsClient::Initialize();
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "level001");
  // Initialize and the event that follows produce one warning between them, not one each.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.All();
}

// A file-size limit stands in for a disk that fills in the middle of a line: the write stops
// short with EFBIG, as it does with ENOSPC.
class FileSizeLimit {
 public:
  // The signal is ignored first, since SIGXFSZ by default ends the process; once ignored, the
  // write returns an error instead. Only the soft limit is lowered, because an unprivileged
  // process could not raise a lowered hard limit again. The limit applies to the whole process, so
  // keep the object's scope short.
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order, so the low limit is never in force while the signal could end the
  // process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

// The limit leaves room for 20 bytes of the second line. That line is one byte shorter than the
// first because "fail" has one letter fewer than "start", hence whole - 1 in the expected message.
TEST_F(EventFilesTest, ALineTornByAFullDiskIsCutBackAndTheNextOneIsWhole) {
  AnalyticsClient::Initialize();
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "level001");
  const auto path = dir / AnalyticsClient::kFileName;
  const auto whole = std::filesystem::file_size(path);
  {
    testing::LogCapture log;
    // Declared after the log capture, so the limit is lifted before the capture goes away.
    FileSizeLimit limit(whole + 20);
    AnalyticsClient::NewProgressionEvent(ProgressionStatus::Fail, "level001");
    EXPECT_TRUE(log.Contains("wrote 20 of " + std::to_string(whole - 1) + " bytes: File too large")) << log.All();
  }
  // The 20 bytes that did get written are gone again, so the file ends after its last complete
  // line.
  EXPECT_EQ(std::filesystem::file_size(path), whole);
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Complete, "level001");
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[0])["status"], "start");
  EXPECT_EQ(Json::parse(lines[1])["status"], "complete");
}

TEST_F(EventFilesTest, AFragmentLeftByAnEarlierRunDoesNotSwallowTheNextLine) {
  { std::ofstream(dir / AttributionTracker::kFileName) << R"({"time":"2026-12-22T10:00:00Z","event":"App_install"})" << "\n" << R"({"time":"2026-12-25T20:24:)"; }
  AttributionTracker::Start();
  AttributionTracker::TrackEvent("App_launched");
  const auto lines = Lines(dir / AttributionTracker::kFileName);
  // The fragment has no newline of its own, so three lines prove that it was closed off before the
  // new event was added. Unlike a tear in the same run, it is kept as a broken line of its own,
  // which is why lines[1] is not parsed.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Json::parse(lines[2])["event"], "App_launched");
}

}  // namespace
}  // namespace platform
