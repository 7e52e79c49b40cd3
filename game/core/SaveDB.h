#pragma once

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "platform/json/JsonRecord.h"
#include "platform/prefs/PreferenceStore.h"

namespace TAK::Main::Save {

// The store of the state components: each record as compact JSON text under its component's name
// in the preference store. Reading always works; with SaveEnabled false, writing and flushing do
// nothing.
class SaveDB {
 public:
  SaveDB() = delete;

  // True at the start of every process; not stored.
  static bool SaveEnabled() { return saveEnabled_; }
  static void SetSaveEnabled(bool enabled) { saveEnabled_ = enabled; }

  // The stored record, or nothing when the key is missing. Text that is not such a record counts
  // as missing, with a warning; it stays in the store until the next save replaces it.
  template <platform::JsonRecordType T>
  static std::optional<T> Load(const std::string& componentName) {
    platform::PreferenceStore& store = platform::PreferenceStore::Shared();
    if (!store.HasKey(componentName)) return std::nullopt;
    std::string error;
    std::optional<T> record = platform::JsonRecord::FromJson<T>(store.GetString(componentName), &error);
    if (!record) engine::Debug::LogWarning("SaveDB: the stored \"" + componentName + "\" record cannot be read (" + error + "); using the default");
    return record;
  }

  // Into the store's memory; it reaches the file with the next WriteToDB.
  template <platform::JsonRecordType T>
  static void Save(const std::string& componentName, const T& data) {
    if (!saveEnabled_) return;
    platform::PreferenceStore::Shared().SetString(componentName, platform::JsonRecord::ToJson(data));
  }

  static void WriteToDB();

 private:
  static inline bool saveEnabled_ = true;
};

}  // namespace TAK::Main::Save
