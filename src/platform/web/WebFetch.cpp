// Downloads in the browser: the page has no threads, so each transfer is the browser's own
// fetch, finished from its callbacks on the main thread between frames. The bounds are the
// desktop's: only http and https, a total time-out, a body past its bound fails, only a 200
// brings the file, and a failed transfer hands on no partial body.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

#include "platform/net/WebWorker.h"

namespace nw::net {
namespace {

void finish(WebTransfer& t, std::string error) {
    if (!error.empty()) {
        t.error = std::move(error);
        t.body.clear();
    }
    t.finished.store(true, std::memory_order_release);
}

// The transfer rides on the fetch's user data, owned until the fetch is closed.
std::shared_ptr<WebTransfer>* owner(emscripten_fetch_t* f) {
    return static_cast<std::shared_ptr<WebTransfer>*>(f->userData);
}

void done(emscripten_fetch_t* f, bool failed) {
    std::unique_ptr<std::shared_ptr<WebTransfer>> held(owner(f));
    WebTransfer& t = **held;
    t.status = f->status;
    std::string error;
    if (f->numBytes > t.options.maxBytes || f->totalBytes > t.options.maxBytes)
        error = "body larger than " + std::to_string(t.options.maxBytes) + " bytes";
    else if (failed && f->status == 0)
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
// A body that says or grows past its bound stops at once.
void progress(emscripten_fetch_t* f) {
    WebTransfer& t = **owner(f);
    if (f->totalBytes > t.options.maxBytes || f->dataOffset + f->numBytes > t.options.maxBytes)
        emscripten_fetch_close(f);  // calls failed()
}

}  // namespace

void submit(const std::shared_ptr<WebTransfer>& transfer) {
    const std::string& url = transfer->url;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        finish(*transfer, "only http and https addresses are fetched");
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(transfer->options.timeoutSeconds * 1000);
    attr.onsuccess = succeeded;
    attr.onerror = failed;
    attr.onprogress = progress;
    attr.userData = new std::shared_ptr<WebTransfer>(transfer);
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace nw::net
