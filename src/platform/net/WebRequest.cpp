// Starting downloads and reading their results.
#include "platform/net/WebRequest.h"

#include "platform/net/Outbound.h"
#include "platform/net/WebWorker.h"

namespace nw {

namespace {
// Checks an address, then either finishes the new transfer on the spot with an error or reports
// the address and hands the transfer to the worker. The caller's request and the worker share that
// transfer, and its finished flag decides when the results can be read.
bool plainWebAddress(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f) return false;  // spaces and control bytes never reach curl
    return true;
}
}  // namespace

WebOptions& webDefaults() {
    static WebOptions defaults;
    return defaults;
}

WebRequest WebRequest::get(const std::string& url) {
    return get(url, webDefaults());
}

WebRequest WebRequest::get(const std::string& url, const WebOptions& options) {
    WebRequest r;
    r.transfer_ = std::make_shared<WebTransfer>();
    r.transfer_->url = url;
    r.transfer_->options = options;
    if (url.empty()) {
        r.transfer_->error = "no address";
        // Stored last, with release order, so whoever sees the flag through isDone() also sees the
        // error.
        r.transfer_->finished.store(true, std::memory_order_release);
    } else if (!plainWebAddress(url)) {
        r.transfer_->error = "not an http or https address";
        r.transfer_->finished.store(true, std::memory_order_release);
    } else {
        // Reported before the hand-over, since the worker may connect at once.
        noteOutbound(url);
        net::submit(r.transfer_);
    }
    return r;
}

const std::string& WebRequest::error() const {
    static const std::string none;
    return isDone() ? transfer_->error : none;
}

const std::string& WebRequest::text() const {
    static const std::string none;
    return isDone() ? transfer_->body : none;
}

}  // namespace nw
