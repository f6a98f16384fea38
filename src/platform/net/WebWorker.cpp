// The download worker thread. It owns a curl multi handle, adds the transfers handed to it,
// and marks each one finished (body, status, error) when curl is done with it. Only http and
// https are fetched, redirects included, and a body past its bound stops the transfer.
#include "platform/net/WebWorker.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace nw::net {

namespace {

// Runs downloads on one thread around a curl multi handle. submit() queues a transfer under the
// mutex and wakes the thread; run() takes the queue, gives each transfer an easy handle in
// start(), lets curl pass data to receive(), and closes ended ones in done(). An Active ties an
// easy handle to its transfer and stays at one heap address, because curl holds raw pointers to it
// and to its error buffer. The mutex guards the queue and the stop flag; results reach readers
// through the transfer's finished flag.
struct Active {
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<Active*>(user);
    size_t n = size * count;
    std::string& body = a->transfer->body;
    // Tested before appending: with maxBytes 100 and 90 bytes held, a block of 20 is refused
    // whole. This also catches bodies that came with no declared length.
    if (body.size() + n > a->transfer->options.maxBytes) {
        a->tooLarge = true;
        return 0;  // curl stops the transfer with a write error
    }
    body.append(data, n);
    return n;
}

void finishTransfer(Active& a, std::string error) {
    WebTransfer& t = *a.transfer;
    if (!error.empty()) {
        t.error = std::move(error);
        t.body.clear();  // a partial body is never handed on
    }
    // The last write to the transfer: a reader that sees the flag may read body, status and error
    // without a lock.
    t.finished.store(true, std::memory_order_release);
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Cuts short a wait in curl_multi_poll, so join() need not sit out the rest of its half
        // second.
        curl_multi_wakeup(multi_);
        thread_.join();
        // After the join no worker touches these containers, so what is left is ended without the
        // lock, and whoever polls it still sees it finish.
        for (auto& [easy, a] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            finishTransfer(*a, "cancelled");
        }
        for (auto& t : incoming_) {
            t->error = "cancelled";
            t->finished.store(true, std::memory_order_release);
        }
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(const std::shared_ptr<WebTransfer>& t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(t);
        }
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        for (;;) {
            std::vector<std::shared_ptr<WebTransfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                // Swapping empties the queue in one step, so the lock is free again while start()
                // sets up the handles.
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) start(t);
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) done(msg->easy_handle, msg->data.result);
            // Sleeps until a socket is ready, a wake-up comes or 500 ms pass. A wake-up sent
            // before the poll begins makes it return at once, so a transfer queued just after the
            // swap is not left waiting.
            curl_multi_poll(multi_, nullptr, 0, 500, nullptr);
        }
    }

    void start(const std::shared_ptr<WebTransfer>& t) {
        auto a = std::make_unique<Active>();
        a->transfer = t;
        a->easy = curl_easy_init();
        if (!a->easy) {
            finishTransfer(*a, "could not start the download");
            return;
        }
        CURL* e = a->easy;
        const WebOptions& o = t->options;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for time-outs, which does not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(o.connectTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "nitroway");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorText);
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            finishTransfer(*a, "could not start the download");
            return;
        }
        active_[e] = std::move(a);
    }

    void done(CURL* easy, CURLcode result) {
        auto it = active_.find(easy);
        if (it == active_.end()) return;
        Active& a = *it->second;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        a.transfer->status = status;
        std::string error;
        // Checked first: a stop in receive() arrives here as a plain write error, which would hide
        // the size as the cause.
        if (a.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            error = "body larger than " + std::to_string(a.transfer->options.maxBytes) + " bytes";
        else if (result != CURLE_OK)
            error = a.errorText[0] ? a.errorText : curl_easy_strerror(result);
        // Only a 200 brings the file: a redirect without a Location, a 204 or a 399 bring
        // a page that is not it.
        else if (status != 200)
            error = "HTTP " + std::to_string(status);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        // Must come before the erase, which destroys the Active that a refers to.
        finishTransfer(a, std::move(error));
        active_.erase(it);
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::shared_ptr<WebTransfer>> incoming_;
    std::map<CURL*, std::unique_ptr<Active>> active_;  // touched by the worker thread only
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void submit(const std::shared_ptr<WebTransfer>& transfer) {
    worker().submit(transfer);
}

}  // namespace nw::net
