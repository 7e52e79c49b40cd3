/*
 * Holds string preferences in a map, read once from a SQLite file, and writes changed keys back in
 * one transaction on Flush. Opening tells two kinds of trouble apart: a damaged file is moved
 * aside and replaced, while an existing file that cannot be read for another reason is left alone.
 * Getters and setters touch only memory; dirty_ names the keys to write and cleared_ says that the
 * table must be emptied first. Both are reset only after a commit, so a failed flush can be
 * repeated.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <memory>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/prefs/StoredFilesSync.h"

namespace platform {
namespace {

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, or 0x30b, and
// masks to 0x0b, which is SQLITE_CORRUPT. Without the mask such codes would not count as damage.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement without results; returns its result code.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// When compiling fails, `raw` stays null and `out` ends up empty, so the caller has nothing to
// release.
int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  return rc;
}

std::unique_ptr<PreferenceStore>& SharedSlot() {
  static std::unique_ptr<PreferenceStore> shared;
  return shared;
}

}  // namespace

// The default busy time-out is long enough for another process's flush of a handful of records,
// short enough not to hang the game when a stuck process holds the file.
PreferenceStore::PreferenceStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
  Open();
}

// Closes without flushing: changes made since the last successful Flush are lost.
PreferenceStore::~PreferenceStore() { CloseDatabase(); }

PreferenceStore& PreferenceStore::Shared() {
  auto& slot = SharedSlot();
  if (!slot) {
    slot = std::make_unique<PreferenceStore>(std::filesystem::path(engine::Application::PersistentDataPath()) / kFileName);
  }
  return *slot;
}

// References obtained from Shared() are invalid after this, and unflushed changes go with the
// store. A later Shared() reads the file afresh.
void PreferenceStore::CloseShared() { SharedSlot().reset(); }

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

// The key is marked even when the value is unchanged. dirty_ holds a key once, so five writes of
// one key between flushes cost one row, with the last value.
void PreferenceStore::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  dirty_.insert(key);
}

// The old marks go because their values are gone. Keys set after this are marked again, and Flush
// inserts them after emptying the table.
void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

void PreferenceStore::Open() {
  std::error_code ec;
  // Asked before OpenDatabase, which creates a missing file and would make the answer always true.
  const bool existed = std::filesystem::exists(file_, ec);
  int rc = OpenDatabase();
  if (rc == SQLITE_OK) rc = ReadAll(values_);
  if (IsDamage(rc)) {
    MoveDamagedFileAside();
    values_.clear();
    // From here rc describes the replacement file, so a failure now ends in the last message below
    // and not in the branch for unreadable files.
    rc = OpenDatabase();
  } else if (rc != SQLITE_OK && existed) {
    // Busy, locked, unreadable: the player's values may all be in there. Nothing is written to it.
    CloseDatabase();
    unreadReason_ = sqlite3_errstr(rc);
    engine::Debug::LogError("PreferenceStore: cannot read " + file_.string() + " (" + unreadReason_ +
                            "); it is not damaged and is left as it is: preferences are kept in memory for this run and "
                            "not written to it");
    return;
  }
  // No readable old data is at stake here: the file was missing or has just been replaced. db_ is
  // null, so the next Flush tries to open it again.
  if (rc != SQLITE_OK) {
    engine::Debug::LogError("PreferenceStore: cannot open " + file_.string() + ": " + sqlite3_errstr(rc) +
                            "; preferences are kept in memory until a flush succeeds");
  }
}

// Leaves either SQLITE_OK and a usable db_, or an error code and a null db_. Flush relies on this
// when it decides whether to reopen.
int PreferenceStore::OpenDatabase() {
  CloseDatabase();
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, so that the check below also waits for another process's
    // lock.
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    // A short structural check: a file that SQLite can read but whose pages are broken is as
    // damaged as one that is not a database at all.
    Statement check;
    rc = Prepare(db_, "PRAGMA quick_check", check);
    if (rc == SQLITE_OK) {
      // A sound file gives a single row, "ok"; other text in the first row counts as corruption. A
      // code other than SQLITE_ROW, such as busy, is passed on as it is and so is not mistaken for
      // damage.
      rc = sqlite3_step(check.get());
      if (rc == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        rc = (verdict && std::string(verdict) == "ok") ? SQLITE_OK : SQLITE_CORRUPT;
      }
    }
  }
  if (rc == SQLITE_OK) {
    rc = Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  }
  if (rc == SQLITE_OK) {
    // A table of another shape is not our store: treat it like a damaged file.
    Statement probe;
    // Compiling is enough, no row is needed. A table prefs(name, data) survives CREATE TABLE IF
    // NOT EXISTS, but here the missing column gives SQLITE_ERROR, which is turned into
    // SQLITE_CORRUPT.
    rc = Prepare(db_, "SELECT key, value FROM prefs LIMIT 0", probe);
    if ((rc & 0xff) == SQLITE_ERROR) rc = SQLITE_CORRUPT;
  }
  // SQLite can hand back a handle even when opening fails, so it is released here as well.
  if (rc != SQLITE_OK) CloseDatabase();
  return rc;
}

// Collects into a separate map and hands it over only at SQLITE_DONE, so a read that breaks off
// halfway leaves `into` untouched.
int PreferenceStore::ReadAll(std::map<std::string, std::string>& into) {
  Statement select;
  int rc = Prepare(db_, "SELECT key, value FROM prefs", select);
  std::map<std::string, std::string> read;
  // The first pass enters with SQLITE_OK from Prepare, later ones with SQLITE_ROW. A failed
  // Prepare skips the loop and its code is returned below.
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select.get());
    if (rc != SQLITE_ROW) break;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
    // Asked after the text, so it is the size of the text form. With the explicit length, a value
    // containing a zero byte is kept whole.
    const int valueBytes = sqlite3_column_bytes(select.get(), 1);
    // SQLite lets a TEXT primary key be null, so such a row is skipped.
    if (key) read[key] = value ? std::string(value, static_cast<size_t>(valueBytes)) : std::string();
  }
  if (rc != SQLITE_DONE) return rc;
  into = std::move(read);
  return SQLITE_OK;
}

void PreferenceStore::MoveDamagedFileAside() {
  CloseDatabase();
  // At time 1700000000 the file gains the ending .corrupt-1700000000, and its journal
  // .corrupt-1700000000-journal, so the set stays together.
  const std::string aside = file_.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    engine::Debug::LogError("PreferenceStore: " + file_.string() + " is damaged and cannot be moved aside (" +
                            ec.message() + "); it is replaced");
    std::filesystem::remove(file_, ec);
  } else {
    engine::Debug::LogError("PreferenceStore: " + file_.string() + " is damaged; moved aside as " + aside +
                            ", starting from an empty store");
  }
  // A journal belongs to the damaged file; left in place it would be rolled into the new one.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string companion = file_.string() + suffix;
    if (std::filesystem::exists(companion, ec)) {
      std::filesystem::rename(companion, aside + suffix, ec);
      if (ec) std::filesystem::remove(companion, ec);
    }
  }
}

void PreferenceStore::CloseDatabase() {
  if (db_) sqlite3_close_v2(db_);
  // Makes a repeated call harmless and tells Flush to open the file again.
  db_ = nullptr;
}

bool PreferenceStore::Flush() {
  // With nothing pending the file is not touched, and this counts as success even if it could not
  // be read at start-up.
  if (!cleared_ && dirty_.empty()) return true;
  if (!FileRead()) {
    engine::Debug::LogError("PreferenceStore: flush to " + file_.string() + " refused: the file could not be read at "
                            "start-up (" + unreadReason_ + "), so writing it could overwrite what it holds; the changes "
                            "stay in memory");
    return false;
  }
  int rc = db_ ? SQLITE_OK : OpenDatabase();
  if (rc == SQLITE_OK) rc = WritePending();
  if (IsDamage(rc)) {
    // Memory holds everything the file held plus the changes: write it all to a fresh file.
    MoveDamagedFileAside();
    // The new file has no rows, so every value has to be written, not just the changed ones: with
    // ten values and one change, dirty_ grows from one key to ten. If this write fails too, the
    // marks remain and the next Flush writes everything.
    cleared_ = true;
    for (const auto& [key, value] : values_) dirty_.insert(key);
    rc = OpenDatabase();
    if (rc == SQLITE_OK) rc = WritePending();
  }
  if (rc != SQLITE_OK) {
    engine::Debug::LogError("PreferenceStore: flush to " + file_.string() + " failed: " + sqlite3_errstr(rc) +
                            "; the changes stay pending");
    return false;
  }
  dirty_.clear();
  cleared_ = false;
  SyncStoredFiles();
  return true;
}

int PreferenceStore::WritePending() {
  // IMMEDIATE takes the write lock first, so a busy peer is waited for instead of failing later.
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  // In the same transaction as the inserts, so another process sees the old store or the new one,
  // never the emptied table.
  if (cleared_) rc = Exec(db_, "DELETE FROM prefs");
  if (rc == SQLITE_OK) {
    Statement upsert;
    rc = Prepare(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 upsert);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
      const auto found = values_.find(*it);
      if (found == values_.end()) continue;
      // SQLITE_STATIC means that SQLite does not copy the text. That holds because the strings
      // live in values_, which does not change before the step.
      sqlite3_bind_text(upsert.get(), 1, found->first.data(), static_cast<int>(found->first.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert.get(), 2, found->second.data(), static_cast<int>(found->second.size()), SQLITE_STATIC);
      rc = sqlite3_step(upsert.get());
      // A finished insert reports SQLITE_DONE, which would otherwise end the loop after the first
      // key.
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
      // The statement must be reset before the next key can be bound to it.
      sqlite3_reset(upsert.get());
    }
  }
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  // A COMMIT that fails as busy leaves the transaction open, and the next BEGIN would then fail.
  // The result of the rollback is dropped, so the caller gets the first error.
  if (rc != SQLITE_OK) Exec(db_, "ROLLBACK");
  return rc;
}

}  // namespace platform
