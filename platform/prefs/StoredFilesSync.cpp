// On the desktop and Android the data folder is on disk: a written file already outlives the game.

#include "platform/prefs/StoredFilesSync.h"

namespace platform {

void SyncStoredFiles() {}

}  // namespace platform
