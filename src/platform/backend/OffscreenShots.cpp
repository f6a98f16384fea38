// Headless screenshots: a window-less desktop session whose renderer draws each frame
// while it is open and writes the requested ones; closing it shuts the renderer down.
#include "platform/backend/DesktopSession.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"

namespace nw {
namespace {

class SessionShots final : public OffscreenShots {
public:
    explicit SessionShots(Engine& engine) : session_(engine) {}
    ~SessionShots() override { session_.close(); }
    bool open(int width, int height) {
        DesktopConfig cfg;
        cfg.width = width;
        cfg.height = height;
        cfg.audio = false;
        cfg.offscreen = true;
        if (session_.open(cfg)) return true;
        Log::error(session_.failure());
        return false;
    }
    void request(const std::string& path) override {
        if (GlRenderer* r = session_.renderer()) r->requestScreenshot(path, 1);
    }

private:
    DesktopSession session_;
};

}  // namespace

std::unique_ptr<OffscreenShots> openOffscreenShots(Engine& engine, int width, int height) {
    auto shots = std::make_unique<SessionShots>(engine);
    if (!shots->open(width, height)) return nullptr;
    return shots;
}

}  // namespace nw
