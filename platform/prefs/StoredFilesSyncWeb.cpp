// In the browser the data folder is a file system in memory, mounted over the page's IndexedDB
// (web/pre.js loads it before the game starts); a sync copies it back there (web/library.js).

#include "platform/prefs/StoredFilesSync.h"

extern "C" void skyswing_sync_files();

namespace platform {

void SyncStoredFiles() { skyswing_sync_files(); }

}  // namespace platform
