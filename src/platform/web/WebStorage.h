// The data folder in the browser: an in-memory file system that the page (shell.html) fills
// from the browser's persistent storage (IndexedDB) before the game starts, and that is
// copied back after the store commits. Web build only.
#pragma once

namespace nw::web {

// A commit reached the store's file (called from SQLite's commit hook), or a file was
// written whole into the data folder.
void markStoreChanged();
// Once a frame: starts copying the data folder to persistent storage when a commit changed
// it since the last copy began, unless a copy is still running (then after that one).
void syncStorageIfChanged();

}  // namespace nw::web
