// Web download: one HTTP(S) GET whose transfer runs on the download worker thread, with a
// connect and a total time-out and a bound on the body's size. The game polls it or awaits
// it from a routine (`co_await request;` resumes in the frame after it has finished); its
// result is only ever read on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace nw {

struct WebOptions {
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30;         // the whole transfer
    size_t maxBytes = 8 * 1024 * 1024;  // a longer body fails the download
};

// The settings new requests take when they give none; tests shorten the time-outs.
WebOptions& webDefaults();

// Written by the worker until `finished` is set, then only read.
struct WebTransfer {
    std::string url;
    WebOptions options;
    std::string body;
    std::string error;  // empty on success
    long status = 0;    // the HTTP status, 0 if none came
    std::atomic<bool> finished{false};
};

class WebRequest {
public:
    // Starts downloading `url` (http or https only). An empty or unusable address finishes
    // at once with an error.
    static WebRequest get(const std::string& url);
    static WebRequest get(const std::string& url, const WebOptions& options);

    WebRequest() = default;
    bool valid() const { return transfer_ != nullptr; }
    bool isDone() const { return transfer_ && transfer_->finished.load(std::memory_order_acquire); }
    // Until isDone(): empty. Then the error text (empty on success) and the body received.
    const std::string& error() const;
    const std::string& text() const;
    long status() const { return isDone() ? transfer_->status : 0; }

    UntilAwaiter operator co_await() const {
        return until([t = transfer_] { return !t || t->finished.load(std::memory_order_acquire); });
    }

private:
    std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace nw
