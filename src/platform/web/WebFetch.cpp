// Downloads in the browser: the page has no threads, so each transfer is the browser's own
// fetch, finished from its callbacks on the main thread between frames. The bounds are the
// desktop's: only http and https, a total time-out, a body past its bound fails (stopped as
// soon as it says or grows past it), only a 200 brings the file, and a failed transfer hands
// on no partial body.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

#include "platform/net/WebWorker.h"

namespace nw::net {
namespace {

// Rides on the fetch's user data until the transfer is finished.
struct Pending {
    std::shared_ptr<WebTransfer> transfer;
};

std::string tooLarge(const WebTransfer& t) {
    return "body larger than " + std::to_string(t.options.maxBytes) + " bytes";
}

void finish(WebTransfer& t, std::string error) {
    if (!error.empty()) {
        t.error = std::move(error);
        t.body.clear();
    }
    t.finished.store(true, std::memory_order_release);
}

void done(emscripten_fetch_t* f, bool failed) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(f->userData));
    if (!p) return;  // stopped from its progress, already finished
    f->userData = nullptr;
    WebTransfer& t = *p->transfer;
    t.status = f->status;
    std::string error;
    if (f->numBytes > t.options.maxBytes)
        error = tooLarge(t);
    else if (failed && (f->status == 0 || f->status >= 600))
        error = "the browser could not fetch it (offline, refused, timed out or blocked)";
    else if (f->status != 200)
        error = "HTTP " + std::to_string(f->status);
    if (error.empty()) t.body.assign(f->data, static_cast<size_t>(f->numBytes));
    finish(t, std::move(error));
    emscripten_fetch_close(f);
}

void succeeded(emscripten_fetch_t* f) {
    done(f, false);
}
void failed(emscripten_fetch_t* f) {
    done(f, true);
}

// A body that says or grows past its bound fails at once and its request is stopped:
// aborted first, since emscripten's close alone would leave it running, its later events
// writing into the freed fetch.
void progress(emscripten_fetch_t* f) {
    auto* p = static_cast<Pending*>(f->userData);
    if (!p) return;
    const uint64_t bound = p->transfer->options.maxBytes;
    if (f->totalBytes <= bound && f->dataOffset + f->numBytes <= bound) return;
    p->transfer->status = f->status;
    finish(*p->transfer, tooLarge(*p->transfer));
    delete p;
    f->userData = nullptr;
    EM_ASM(
        {
            var request = Fetch.xhrs[$0 - 1];
            if (request) request.abort();
        },
        f->id);
    emscripten_fetch_close(f);
}

}  // namespace

void submit(const std::shared_ptr<WebTransfer>& transfer) {
    // WebRequest has let only http and https addresses through.
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(transfer->options.timeoutSeconds * 1000);
    attr.onsuccess = succeeded;
    attr.onerror = failed;
    attr.onprogress = progress;
    attr.userData = new Pending{transfer};
    emscripten_fetch(&attr, transfer->url.c_str());
}

}  // namespace nw::net
