// An HTTP server on 127.0.0.1 with an ephemeral port, serving files a test puts in it, for
// the tests of real downloads. Paths can be made slow, truncated or missing.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace nw::test {

class LocalServer {
public:
    LocalServer() {
        server_.Get(
            ".*", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        // One request per connection: a kept-alive one would hold the server's stop for
        // seconds.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LocalServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ready() const { return port_ > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void put(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(body), 0, false};
    }
    // Answers only after `seconds` (the body is sent whole then).
    void putSlow(const std::string& path, std::string body, double seconds) {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(body), seconds, false};
    }
    // Promises the whole body's length, sends half of it and closes.
    void putTruncated(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(body), 0, true};
    }
    // Answers with `status` and the body, and no Location whatever the status.
    void putStatus(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(body), 0, false, status};
    }
    void remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }
    int hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    struct File {
        std::string body;
        double delay = 0;
        bool truncated = false;
        int status = 200;
    };

    void serve(const httplib::Request& req, httplib::Response& res) {
        File f;
        {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            f = it->second;
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(f.delay);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!f.truncated) {
            res.status = f.status;
            res.set_content(f.body, "application/octet-stream");
            return;
        }
        auto body = std::make_shared<std::string>(f.body);
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(body->data(), body->size() / 2);
                                     return offset == 0;  // then the connection drops
                                 });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, File> files_;
    std::map<std::string, int> hits_;
};

}  // namespace nw::test
