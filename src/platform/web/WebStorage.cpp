// Copies the data folder to IndexedDB a frame after a commit: at 60 frames a second the
// copy starts within 17 ms and the browser finishes it in a few more. What the copy has not
// finished when the tab closes is lost; the file it leaves is the one the last finished
// copy wrote, whole (IndexedDB writes each file in one transaction).
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace nw::web {
// Not in an unnamed namespace: the copy's callback below sets `copying`.
bool changed = false;
bool copying = false;

void markStoreChanged() {
    changed = true;
}

void syncStorageIfChanged() {
    if (!changed || copying) return;
    changed = false;
    copying = true;
    EM_ASM({
        FS.syncfs(
            false, function(err) { Module._nw_storage_copied(err ? 1 : 0); });
    });
}

}  // namespace nw::web

extern "C" EMSCRIPTEN_KEEPALIVE void nw_storage_copied(int failed) {
    nw::web::copying = false;
    if (failed) {
        // Tried again after the next commit; the store in memory is whole meanwhile.
        nw::Log::error("saving to the browser's storage failed; the next change tries again");
        return;
    }
    // A commit during the copy is copied at once, not at the next frame: a hidden tab gets
    // no frames, and may be closed before it would.
    nw::web::syncStorageIfChanged();
}
