/*
 * Tests a key-value store that answers from memory and reaches its SQLite file only on Flush. Most
 * tests write through one store, let it go out of scope and open a second one on the same file, so
 * that what they read comes from disk. Three kinds of trouble are told apart: a damaged file is
 * moved aside and replaced, a file that cannot be opened yet is tried again at the next flush, and
 * a file that was locked at the start is never written by that store. LogCapture has to exist
 * before the step whose messages a test counts.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "engine/core/Application.h"
#include "tests/platform/support/LogCapture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

// A missing file gives an empty string rather than an error, which lets a caller poll for a file
// that does not exist yet.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The whole file name must match, so the live database and its journal are not counted as copies.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  static const std::regex name(R"(prefs\.sqlite3\.corrupt-\d+)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / PreferenceStore::kFileName;
};

TEST_F(PreferenceStoreTest, FlushedValuesSurviveReopenExactly) {
  // The values are chosen to break careless storage: an empty value must still count as present, a
  // key full of SQL must stay plain data, and the NUL entry passes its length 3 because the
  // literal would otherwise end after "a".
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"player", R"({"Level":3,"Currency":250,"Keys":1,"TutorialStart":true})"},
      {"empty", ""},
      {"'); DROP TABLE prefs; --", "quote ' and \" and \\"},
      {"unicode", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93"},
      {"nul", std::string("a\0b", 3)},
  };
  {
    PreferenceStore store(file);
    for (const auto& [key, value] : pairs) store.SetString(key, value);
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore reopened(file);
  for (const auto& [key, value] : pairs) {
    EXPECT_TRUE(reopened.HasKey(key)) << key;
    EXPECT_EQ(reopened.GetString(key), value) << key;
  }
  EXPECT_FALSE(reopened.HasKey("missing"));
  EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, NothingReachesTheFileBeforeAFlush) {
  {
    PreferenceStore store(file);
    store.SetString("gdpr", "first");
    ASSERT_TRUE(store.Flush());
    // These two changes are dropped when the store goes out of scope, so destroying a store must
    // not flush it.
    store.SetString("gdpr", "second");
    store.SetString("rateus", "new");
    EXPECT_EQ(store.GetString("gdpr"), "second");  // memory answers at once
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("gdpr"), "first");
  EXPECT_FALSE(reopened.HasKey("rateus"));
}

TEST_F(PreferenceStoreTest, DeleteAllForgetsInMemoryAndOnDiskAfterFlush) {
  {
    PreferenceStore store(file);
    store.SetString("player", "p");
    store.SetString("version", "v");
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("player"));
    EXPECT_FALSE(store.HasKey("version"));
  }
  {
    // The DeleteAll above was never flushed, so the file still holds both keys. This time the
    // deletion and a new value go out in one flush, and the deletion must be applied first or
    // "gdpr" would be lost.
    PreferenceStore notFlushed(file);
    EXPECT_TRUE(notFlushed.HasKey("player"));
    notFlushed.DeleteAll();
    notFlushed.SetString("gdpr", "kept");
    ASSERT_TRUE(notFlushed.Flush());
  }
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.HasKey("player"));
  EXPECT_FALSE(reopened.HasKey("version"));
  EXPECT_EQ(reopened.GetString("gdpr"), "kept");
}

TEST_F(PreferenceStoreTest, FileHasTheAgreedTable) {
  {
    PreferenceStore store(file);
    store.SetString("player", "{}");
    ASSERT_TRUE(store.Flush());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // SQLite keeps the text of the CREATE statement, so even a change of spacing in the store's SQL
  // fails here. The text belongs to the statement and must be copied before sqlite3_finalize.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// One way to spoil a file. The function runs before the tested store opens the path and must leave
// a file there; the name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& file);
};

// The file does not begin with SQLite's header text, so it is not recognised as a database at all.
void WriteGarbage(const fs::path& file) { WriteBytes(file, std::string(5000, 'x') + "not a database"); }

// Leaves the header on page 1 intact, so the file still passes for a database and the damage shows
// only when its pages are read. The 400 values of 100 bytes make at least 40000 bytes, well over
// the four pages of 4096 bytes that the size check asks for. Bytes 8192 to 16383, pages 3 and 4,
// are then overwritten.
void BreakPages(const fs::path& file) {
  {
    PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    ASSERT_TRUE(store.Flush());
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 4096u * 4);
  // Page 3 onwards: b-tree pages of the table, overwritten with noise.
  for (size_t i = 4096 * 2; i < 4096 * 4; ++i) bytes[i] = static_cast<char>((i * 131) & 0xff);
  WriteBytes(file, bytes);
}

// A perfectly healthy database whose prefs table has other columns. The store must treat it like
// damage, not try to use it.
void ForeignTable(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, amount INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

class PreferenceStoreDamageTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  GetParam().damage(file);
  // Read before the store opens the path, because the copy moved aside must match it byte for
  // byte.
  const std::string damagedBytes = ReadBytes(file);
  LogCapture log;
  {
    PreferenceStore store(file);
    // The BrokenPages case did write key1, so this shows that no remains of a damaged file are
    // taken over.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.All();
    EXPECT_TRUE(log.Contains("damaged")) << log.All();

    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), damagedBytes);

    store.SetString("player", "fresh");
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("player"), "fresh");
  // Still one error after reopening: the replacement file is sound and causes no second report.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreDamageTest,
                         ::testing::Values(DamageCase{"NotADatabase", WriteGarbage}, DamageCase{"BrokenPages", BreakPages},
                                           DamageCase{"ForeignTable", ForeignTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, DamageFoundAtFlushRewritesEverythingInMemory) {
  PreferenceStore store(file);
  store.SetString("player", "p1");
  store.SetString("gdpr", "g1");
  ASSERT_TRUE(store.Flush());
  WriteGarbage(file);  // another program wrecks the file while the game runs

  LogCapture log;
  // Only "player" changes after the damage, yet "gdpr" must be in the new file as well. Once the
  // old file has been moved aside, writing just the pending change would lose the rest.
  store.SetString("player", "p2");
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(log.Contains("damaged")) << log.All();
  EXPECT_EQ(CorruptCopies(dir.Path()).size(), 1u);

  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("player"), "p2");
  EXPECT_EQ(reopened.GetString("gdpr"), "g1");
}

TEST_F(PreferenceStoreTest, FailedFlushIsLoggedAndKeepsTheChangesPending) {
  const fs::path sub = dir / "data";
  fs::create_directories(sub);
  PreferenceStore store(sub / PreferenceStore::kFileName);
  store.SetString("player", "p1");
  fs::remove_all(sub);  // the data folder disappears: the journal cannot be written

  LogCapture log;
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.All();
  EXPECT_TRUE(log.Contains("flush")) << log.All();
  EXPECT_EQ(store.GetString("player"), "p1");
}

TEST_F(PreferenceStoreTest, UnopenableFileLeavesAWorkingMemoryStoreThatFlushesLater) {
  const fs::path sub = dir / "later";
  LogCapture log;
  // The constructor reports the failure but neither throws nor creates the folder. No file was
  // there to be overwritten, so a later flush may open one and write, unlike after a file that was
  // found locked.
  PreferenceStore store(sub / PreferenceStore::kFileName);  // folder missing: cannot open
  EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.All();
  store.SetString("player", "p1");
  EXPECT_EQ(store.GetString("player"), "p1");

  fs::create_directories(sub);
  ASSERT_TRUE(store.Flush());
  PreferenceStore reopened(sub / PreferenceStore::kFileName);
  EXPECT_EQ(reopened.GetString("player"), "p1");
}

TEST_F(PreferenceStoreTest, TwoWritersOnOneFileWaitForEachOther) {
  constexpr int kRounds = 150;
  LogCapture log;
  // Each thread has its own store and so its own connection; only the file is shared. An ordinary
  // flush must leave the other writer's keys alone, or the final check that all four keys hold 149
  // would fail. An ASSERT in here ends only this writer, not the test.
  auto writer = [this](const std::string& prefix) {
    PreferenceStore store(file);
    for (int i = 0; i < kRounds; ++i) {
      store.SetString(prefix + "-a", std::to_string(i));
      store.SetString(prefix + "-b", std::to_string(i));
      ASSERT_TRUE(store.Flush());
    }
  };
  std::thread first(writer, "one");
  std::thread second(writer, "two");
  first.join();
  second.join();
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.All();

  PreferenceStore reopened(file);
  for (const char* key : {"one-a", "one-b", "two-a", "two-b"}) EXPECT_EQ(reopened.GetString(key), std::to_string(kRounds - 1));
}

// Another program's exclusive hold on the file, as long as it lives or until released.
class ExclusiveHold {
 public:
  explicit ExclusiveHold(const fs::path& file) {
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access.
    // Even a failed open can leave a handle, which Release closes.
    if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK) held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveHold() { Release(); }
  // A copy would close the same connection a second time.
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;
  bool Held() const { return held_; }
  // May be called more than once: the cleared pointer turns the destructor's later call into a
  // no-op. Held() still answers whether the lock was obtained, not whether it is still in place.
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST_F(PreferenceStoreTest, AFileHeldBusyAtStartIsNeverOverwrittenByThatStore) {
  {
    PreferenceStore first(file);
    first.SetString("MPlayer", R"({"Level":42})");
    ASSERT_TRUE(first.Flush());
  }
  ExclusiveHold hold(file);
  ASSERT_TRUE(hold.Held());
  LogCapture log;
  // The short wait of 50 milliseconds keeps the test quick, since the lock is not released until
  // later.
  PreferenceStore store(file, std::chrono::milliseconds(50));
  EXPECT_FALSE(store.FileRead());
  EXPECT_TRUE(log.Contains("cannot read")) << log.All();
  EXPECT_TRUE(log.Contains("locked")) << log.All();
  EXPECT_TRUE(CorruptCopies(dir.Path()).empty());  // busy is not damaged

  // The store works in memory; its flushes fail, also once the file is free again.
  EXPECT_FALSE(store.HasKey("MPlayer"));
  store.SetString("MPlayer", R"({"Level":0})");
  EXPECT_EQ(store.GetString("MPlayer"), R"({"Level":0})");
  EXPECT_FALSE(store.Flush());
  hold.Release();
  // The refusal lasts as long as the store does. It never saw Level 42, so writing its Level 0 now
  // would destroy the player's progress; DeleteAll does not lift the refusal either.
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(log.Contains("refused")) << log.All();
  store.DeleteAll();
  EXPECT_FALSE(store.Flush());

  // The next start reads what the player had.
  PreferenceStore next(file);
  EXPECT_TRUE(next.FileRead());
  EXPECT_EQ(next.GetString("MPlayer"), R"({"Level":42})");
}

TEST_F(PreferenceStoreTest, AGameStartedWhileTheSaveFileIsHeldLeavesItIntact) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  const fs::path saves = data / PreferenceStore::kFileName;
  {
    PreferenceStore first(saves);
    first.SetString("MPlayer", R"({"Level":42,"Currency":7,"Keys":0,"TutorialStart":false})");
    ASSERT_TRUE(first.Flush());
  }
  // Has to be read before the hold is taken. On POSIX systems, closing any descriptor of a file
  // drops the locks the process has on it, so reading the file this way later would end the hold
  // early.
  const std::string before = ReadBytes(saves);
  ExclusiveHold hold(saves);
  ASSERT_TRUE(hold.Held());
  // The other program lets go as soon as the game has given up reading: the game's later flushes
  // then find the file free.
  std::thread other([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The log may not exist at first, which reads as empty text and keeps the loop going. The
    // 30-second limit frees the lock and lets join() return even if the message never comes.
    while (ReadBytes(data / "skyswing.log").find("PreferenceStore") == std::string::npos &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    hold.Release();
  });
  const auto run = testing_support::RunSkyswing("--headless --seconds 3 --data-dir " + testing_support::Quoted(data.string()));
  // Joined before anything can leave the test, because the thread uses hold and data by reference.
  other.join();
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("PreferenceStore: cannot read"), std::string::npos) << run.output;
  // Compared before another store opens the file, so that only the game's run could have changed
  // it.
  EXPECT_EQ(ReadBytes(saves), before);
  PreferenceStore after(saves);
  EXPECT_EQ(after.GetString("MPlayer"), R"({"Level":42,"Currency":7,"Keys":0,"TutorialStart":false})");
}

TEST_F(PreferenceStoreTest, SharedStoreLivesInTheDataFolder) {
  engine::Application::SetPersistentDataPath(dir.Path().string());
  // Drops a shared store that may still be open on another folder, so that the next Shared() uses
  // the path just set. The later calls force a fresh read from disk and leave no store open on the
  // temporary folder.
  PreferenceStore::CloseShared();
  PreferenceStore::Shared().SetString("player", "shared");
  ASSERT_TRUE(PreferenceStore::Shared().Flush());
  EXPECT_EQ(PreferenceStore::Shared().File(), file);
  PreferenceStore::CloseShared();
  EXPECT_EQ(PreferenceStore::Shared().GetString("player"), "shared");
  PreferenceStore::CloseShared();
  engine::Application::Reset();
}

}  // namespace
}  // namespace platform
