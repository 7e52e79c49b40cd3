/*
 * Flushes the shared preference store, unless saving is switched off.
 */
#include "game/core/SaveDB.h"

namespace TAK::Main::Save {

void SaveDB::WriteToDB() {
  if (!saveEnabled_) return;
  platform::PreferenceStore::Shared().Flush();
}

}  // namespace TAK::Main::Save
