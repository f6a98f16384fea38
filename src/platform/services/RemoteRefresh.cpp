// The refresh download, polled by a small engine system.
#include "platform/services/RemoteRefresh.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/services/RemoteSettings.h"
#include "platform/system/FileIo.h"

namespace nw::remote {

namespace {

// Downloads remote settings without blocking the game and keeps them for the next start.
// startRefresh() hands the request to an engine system that polls it at each frame's start; once
// it is done, the answer is merged into the live values and then written to the cache file, which
// applyCache() merges back in a later run.
class Refresh final : public EngineSystem {
public:
    Refresh(WebRequest request, std::string url, std::string cachePath)
        : request_(std::move(request)), url_(std::move(url)), cache_(std::move(cachePath)) {}
    void beginFrame() override {
        if (handled_ || !request_.isDone()) return;
        // Set before the outcome is looked at, so a failure is logged once and not retried.
        handled_ = true;
        if (!request_.error().empty() || request_.status() != 200) {
            Log::error("remote settings from " + url_ + " not refreshed: " +
                       (request_.error().empty() ? "status " + std::to_string(request_.status())
                                                 : request_.error()));
            return;
        }
        // Merging comes first because it also validates: text it rejects never replaces the cache.
        if (!mergeRemoteSettings(request_.text(), url_)) return;
        // Whole or not at all: a full disk leaves the last good cache in place.
        std::string why;
        if (!writeWholeFile(cache_, request_.text(), &why)) {
            Log::error("remote settings cache " + cache_ + " could not be written (" + why +
                       "); the values from " + url_ + " hold for this run only");
            return;
        }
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
    std::string why;
    auto text = readBoundedFile(cachePath, kMaxRemoteSettingsBytes, &why);
    if (!text) {
        // No cache yet is normal before the first successful refresh, so it is not logged.
        if (why != "not found")
            Log::error("remote settings cache " + cachePath + " not read: " + why + "; ignored");
        return;
    }
    mergeRemoteSettings(*text, cachePath);
}

void startRefresh(Engine& engine, const std::string& url, const std::string& cachePath) {
    WebOptions options = webDefaults();
    // The same limit as the cache reader and the parser, so an answer they would refuse for its
    // size is not downloaded whole.
    options.maxBytes = kMaxRemoteSettingsBytes;
    engine.addSystem(std::make_unique<Refresh>(WebRequest::get(url, options), url, cachePath));
}

}  // namespace nw::remote
