#pragma once

namespace platform {

// Makes what was written to the data folder last beyond the program. The preference store calls it
// after each flush, so a save outlives the page as it outlives the process. Chosen at build time:
// StoredFilesSync.cpp (the desktop's and Android's files are on disk already: nothing to do) or
// StoredFilesSyncWeb.cpp (the browser's data folder is copied to its IndexedDB).
void SyncStoredFiles();

}  // namespace platform
