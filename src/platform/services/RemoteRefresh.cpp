// The refresh download, polled by a small engine system.
#include "platform/services/RemoteRefresh.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/services/RemoteSettings.h"

namespace nw::remote {

namespace {

class Refresh final : public EngineSystem {
public:
    Refresh(WebRequest request, std::string url, std::string cachePath)
        : request_(std::move(request)), url_(std::move(url)), cache_(std::move(cachePath)) {}
    void beginFrame() override {
        if (handled_ || !request_.isDone()) return;
        handled_ = true;
        if (!request_.error().empty() || request_.status() != 200) {
            Log::error("remote settings from " + url_ + " not refreshed: " +
                       (request_.error().empty() ? "status " + std::to_string(request_.status())
                                                 : request_.error()));
            return;
        }
        if (!mergeRemoteSettings(request_.text(), url_)) return;
        std::ofstream out(cache_, std::ios::trunc);
        out << request_.text();
        if (!out) Log::error("remote settings cache " + cache_ + " could not be written");
        Log::info("remote settings refreshed from " + url_);
    }

private:
    WebRequest request_;
    std::string url_;
    std::string cache_;
    bool handled_ = false;
};

}  // namespace

void applyCache(const std::string& cachePath) {
    std::ifstream in(cachePath);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    mergeRemoteSettings(text.str(), cachePath);
}

void startRefresh(Engine& engine, const std::string& url, const std::string& cachePath) {
    engine.addSystem(std::make_unique<Refresh>(WebRequest::get(url), url, cachePath));
}

}  // namespace nw::remote
