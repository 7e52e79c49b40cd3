#pragma once

#include <optional>
#include <string>

#include "game/core/IDependent.h"
#include "game/core/SaveDB.h"

namespace TAK::Main::Save {

// What SaveController and SaveSingleController share: one record `T`, stored under the
// component's name. State is empty until Load and, from then on, the stored or the default record.
template <platform::JsonRecordType T>
class SaveControllerBase : public IDependent {
 public:
  void Clear() override { ClearComponent(); }

 protected:
  SaveControllerBase() = default;

  std::optional<T>& State() { return state_; }
  const std::optional<T>& State() const { return state_; }

  virtual void PrepareForSave() {}
  // The store key.
  virtual std::string ComponentName() const = 0;
  virtual T CreateDefaultState() const = 0;
  virtual void Initialize() = 0;
  virtual void PrepareClearComponent() {}
  virtual void ClearComponent() {}

  // The stored record, else the default one (which is not written back).
  void Load() {
    state_ = SaveDB::Load<T>(ComponentName());
    if (!state_) state_ = CreateDefaultState();
  }
  // This record into the store; flushed with isWriteToDB. An empty State writes nothing.
  void Save(bool isWriteToDB) {
    if (state_) SaveDB::Save(ComponentName(), *state_);
    if (isWriteToDB) SaveDB::WriteToDB();
  }
  // The hub's save event: into the store, not flushed (the hub flushes once afterwards).
  void OnSave() {
    PrepareForSave();
    if (state_) SaveDB::Save(ComponentName(), *state_);
  }
  // The default record, in memory only.
  void Reset() { state_ = CreateDefaultState(); }

 private:
  std::optional<T> state_;
};

}  // namespace TAK::Main::Save
