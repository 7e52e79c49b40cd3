#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>

struct sqlite3;

namespace platform {

// The game's key-value preferences. Values live in memory; Flush writes every change since the
// last flush in one SQLite transaction, so a crash at any moment leaves on disk either the previous
// flush or the new one, never a mix. A busy time-out lets two processes share one data folder.
// Main thread only.
class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (or creates) the store file and reads every pair into memory. A damaged file is moved
  // aside as "<file>.corrupt-<unix time>" with an error in the log, and the store starts empty.
  // A file that is there but cannot be read (another program holds it locked past `busyTimeout`,
  // say) is not damaged: it is left alone for this store's whole life, so what it holds is never
  // overwritten by values that did not come from it; the store works in memory, the log says why,
  // and every flush fails with an error. A store opened later (the next start) reads it again.
  // Where there is no file and none can be made yet (a missing folder), the store works in
  // memory and every flush tries the file again.
  explicit PreferenceStore(std::filesystem::path file,
                           std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(5000));
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store of the data folder (Application::PersistentDataPath()/prefs.sqlite3), opened on
  // first use.
  static PreferenceStore& Shared();
  // Drops the shared store without flushing; the next Shared() opens the file of the data folder
  // of that moment.
  static void CloseShared();

  bool HasKey(const std::string& key) const;
  // The value under the key, or `fallback` when there is none.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetString(const std::string& key, std::string value);
  // Forgets every key; the file loses them at the next flush.
  void DeleteAll();
  // Writes the pending changes in one transaction. On failure the error is logged, the file keeps
  // its previous flush, the changes stay pending for the next flush, and false is returned.
  bool Flush();
  // False when the file was there but could not be read: it is then never written.
  bool FileRead() const { return unreadReason_.empty(); }

  const std::filesystem::path& File() const { return file_; }

 private:
  void Open();
  // Each returns an SQLite result code; SQLITE_OK (0) on success.
  int OpenDatabase();
  int ReadAll(std::map<std::string, std::string>& into);
  void MoveDamagedFileAside();
  void CloseDatabase();
  int WritePending();

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  std::string unreadReason_;  // why the file that is there could not be read
  sqlite3* db_ = nullptr;
  std::map<std::string, std::string> values_;
  std::set<std::string> dirty_;
  bool cleared_ = false;
};

}  // namespace platform
