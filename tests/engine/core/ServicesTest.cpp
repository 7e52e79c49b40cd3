/*
 * Tests services that work without any scene: settings files, opening links, reachability,
 * application data, logging and random numbers. The fixture gives a test its own temporary folder,
 * which serves as settings overlay, data path or log folder. Where a service would reach outside,
 * the test injects a function and looks at what it was given. Log output is checked by reading
 * back the closed file or through a registered handler.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Services : public testing_support::EngineFixture {
 protected:
  testing_support::TempDir temp;
  // Taken from temp, so temp has to be declared before it.
  const fs::path& dir = temp.Path();
  void TearDown() override {
    // The overlay outlasts a reset of the engine, so it is set back here before the next test.
    Resources::SetOverlayDir("");
    EngineFixture::TearDown();
  }
  void Write(const fs::path& p, const std::string& text) {
    // An output stream does not create missing folders, so without this the write would fail
    // silently.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};

TEST_F(Services, SettingsOverlayIsSearchedFirstAndMissingGivesNothing) {
  Write(dir / "Tuning.json", R"({"speed": 3})");
  Resources::SetOverlayDir(dir.string());
  auto settings = Resources::LoadSettings("Tuning");
  // Ends the test here if nothing was loaded, as the next line reads through the result.
  ASSERT_TRUE(settings);
  EXPECT_EQ((*settings)["speed"], 3);
  EXPECT_FALSE(Resources::LoadSettings("NotThere"));
}

TEST_F(Services, UnparsableSettingsAreALoggedErrorNamingFileAndLine) {
  // The value missing after "b" sits on the third line of the text, which is the line the error
  // has to name.
  Write(dir / "Broken.json", "{\n  \"a\": 1,\n  \"b\": ,\n}\n");
  Resources::SetOverlayDir(dir.string());
  EXPECT_FALSE(Resources::LoadSettings("Broken"));
  EXPECT_TRUE(Logged(LogType::Error, "Broken.json line 3"));
}

TEST_F(Services, SettingsNumbersNoFloatCanHoldAreNulledWithAWarningAndHugeTextIsAnError) {
  // The largest float is about 3.4028e38, so 1e39 and 1e300 become null while -3.4e38 stays. The
  // big whole number is about 1.8e19, well inside the range, and keeps its exact integer value.
  Write(dir / "Huge.json", R"({"speed": 1e39, "ok": 2.5, "big": 18446744073709551615, "list": [1, -3.4e38, 1e300]})");
  // Too large even for a double, so the parser rejects the whole text and there is no value left
  // to replace by null.
  Write(dir / "Beyond.json", "1e400");
  Resources::SetOverlayDir(dir.string());
  const auto settings = Resources::LoadSettings("Huge");
  ASSERT_TRUE(settings);
  EXPECT_TRUE((*settings)["speed"].is_null());
  EXPECT_EQ((*settings)["ok"], 2.5);
  EXPECT_EQ((*settings)["big"], 18446744073709551615u);  // a whole number a float holds, roughly
  EXPECT_EQ((*settings)["list"][1], -3.4e38);
  EXPECT_TRUE((*settings)["list"][2].is_null());
  EXPECT_TRUE(Logged(LogType::Warning, "Huge.json: /speed is 1e+39, beyond the range of a float"));
  // The warning names the place by its path, with list positions counted from 0, so /list/2 is the
  // 1e300.
  EXPECT_TRUE(Logged(LogType::Warning, "Huge.json: /list/2"));
  EXPECT_FALSE(Resources::LoadSettings("Beyond"));
  EXPECT_TRUE(Logged(LogType::Error, "Beyond.json: cannot be parsed"));
}

TEST(JsonFloat, TakesNumbersAFloatCanHold) {
  using Json = nlohmann::ordered_json;
  EXPECT_EQ(JsonFloat(Json(2)), 2.0f);
  EXPECT_EQ(JsonFloat(Json(-3.4e38)), -3.4e38f);
  // Just past the largest float, where -3.4e38 above still fits. Text is not converted even if it
  // spells a number, and null and NaN give nothing either.
  EXPECT_FALSE(JsonFloat(Json(3.5e38)));
  EXPECT_FALSE(JsonFloat(Json(-1e39)));
  EXPECT_FALSE(JsonFloat(Json("1")));
  EXPECT_FALSE(JsonFloat(Json(nullptr)));
  EXPECT_FALSE(JsonFloat(Json(std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(Services, OpenUrlTakesHttpAndHttpsOnly) {
  std::vector<std::string> opened;
  // Takes the place of the real opener, so no browser starts and the list shows exactly which
  // addresses were let through.
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  EXPECT_TRUE(Application::OpenURL("https://example.org/terms"));
  EXPECT_TRUE(Application::OpenURL("http://example.org"));
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("--help"));
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms", "http://example.org"}));
}

TEST_F(Services, ReachabilityComesFromTheInjectedSource) {
  Application::SetReachabilitySource([] { return NetworkReachability::NotReachable; });
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
  // Replaces the first source, and the next query already gives the new answer, so the earlier one
  // was not held on to.
  Application::SetReachabilitySource([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(Services, VersionProductAndDataPath) {
  EXPECT_EQ(Application::Version(), "1.0.0");
  EXPECT_EQ(Application::ProductName(), "Skyswing");
  Application::SetPersistentDataPath((dir / "data").string());
  EXPECT_EQ(Application::PersistentDataPath(), (dir / "data").string());
  // Nothing in the test makes this folder, so setting the path must have created it.
  EXPECT_TRUE(fs::is_directory(dir / "data"));
}

TEST_F(Services, LogFileHasOneTypedLineAMessage) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(Debug::OpenLogFile(file.string()));
  Debug::Log("Loader is ready!");
  // The line break has to come out as a space, or the second half would stand in the file as a
  // line without a type.
  Debug::LogWarning("two\nlines");
  Debug::LogError("bad");
  Debug::LogException(std::runtime_error("thrown"));
  Debug::LogAssertion("asserted");
  // Closed before it is read back, so that no message is still held in a buffer.
  Debug::CloseLogFile();
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{"[log] Loader is ready!", "[warning] two lines", "[error] bad",
                                             "[exception] thrown", "[assert] asserted"}));
}

TEST_F(Services, ALogFilePastItsBoundIsSetAsideAtTheNextOpening) {
  const fs::path file = dir / "game.log";
  const std::string line(999, 'x');
  {
    std::ofstream out(file);
    // A line is 999 characters and a line break, 1000 bytes in all. The loop goes on while the
    // size is at or under the bound, so the file ends just past it, by 1000 bytes at most.
    for (std::uintmax_t size = 0; size <= Debug::kLogFileBound; size += line.size() + 1) out << line << '\n';
  }
  const auto grown = fs::file_size(file);
  ASSERT_TRUE(Debug::OpenLogFile(file.string()));
  Debug::Log("fresh");
  Debug::CloseLogFile();
  // The old file is moved aside whole, which the equal size shows, and the new one begins with the
  // first message after opening.
  EXPECT_EQ(fs::file_size(file.string() + ".1"), grown);
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "[log] fresh");
  // Under the bound the file is appended to, as before.
  ASSERT_TRUE(Debug::OpenLogFile(file.string()));
  Debug::Log("again");
  Debug::CloseLogFile();
  EXPECT_EQ(fs::file_size(file), std::string("[log] fresh\n[log] again\n").size());
  // The second opening found a small file, so the one set aside earlier is neither replaced nor
  // extended.
  EXPECT_EQ(fs::file_size(file.string() + ".1"), grown);
}

TEST_F(Services, ThreadedHandlerGetsTypeNumbers) {
  std::vector<int> types;
  const int id = Debug::AddThreadedHandler([&](const std::string&, const std::string&, LogType t) {
    types.push_back(static_cast<int>(t));
  });
  Debug::LogError("e");
  Debug::LogAssertion("a");
  Debug::LogWarning("w");
  Debug::Log("l");
  Debug::LogException(std::runtime_error("x"));
  // The handler refers to the local list, so it must be gone before the test ends. The message
  // after this line shows that it is no longer called.
  Debug::RemoveThreadedHandler(id);
  Debug::Log("after");
  // The calls above are made in the order of the type numbers: error 0, assertion 1, warning 2,
  // log 3, exception 4.
  EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(Services, SeededRandomRepeatsAndRangesHoldTheirBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(1, 3);
    // For whole numbers the upper bound is left out, so a range of 1 to 3 gives 1 or 2, while the
    // float range below may reach its upper end.
    EXPECT_TRUE(v == 1 || v == 2);
    const float f = Random::Range(-1.0f, 1.0f);
    EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
  }
  // An empty range gives its lower bound, so callers need no check of their own for equal bounds.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
