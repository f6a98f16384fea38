// The browser run: the page's canvas through SDL's web backend, one engine frame per
// animation frame the browser asks for (nothing blocks it; a hidden tab gets none, as a
// phone put away runs none). The frame is the desktop's: events, scripted input, the
// engine's frame in its fixed order, then the picture. After it the store's file is
// copied to the browser's storage when a commit changed it, and the device's tilt is fed
// to the "Tilt" axis. Quitting goes back to the main menu: a page cannot close itself.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/ads/AdNetworks.h"
#include "platform/backend/DesktopSession.h"
#include "platform/backend/LoopTiming.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/web/WebStorage.h"

namespace nw {
namespace {

constexpr int kMenuScene = 1;

struct WebRun {
    Engine& engine;
    RunOptions options;
    DesktopSession session;
    std::vector<bool> shot;
    double last = 0;  // milliseconds
    long ran = 0;
    bool tilted = false;
    int scene = -2;
    long sceneFrames = 0;

    WebRun(Engine& e, const RunOptions& o) : engine(e), options(o), session(e) {}
};

// The device's lean from the page's orientation listener (shell.html): -1 (left) to 1,
// NaN until the browser has sent an orientation.
float deviceLean() {
    return static_cast<float>(
        EM_ASM_DOUBLE({ return typeof Module.nwLean == "number" ? Module.nwLean : NaN; }));
}

// For the page's script and its tests: the frame, the running scene, how many frames it
// has drawn and when its first one was drawn.
void publishState(WebRun& r) {
    const int scene = r.engine.activeScene().buildIndex();
    if (scene != r.scene) {
        r.scene = scene;
        r.sceneFrames = 0;
    }
    ++r.sceneFrames;
    EM_ASM(
        {
            var s = Module.nwState || {shownAt : {}};
            s.frame = $0;
            s.scene = $1;
            s.sceneFrames = $2;
            if (!($1 in s.shownAt)) s.shownAt[$1] = performance.now();
            Module.nwState = s;
        },
        static_cast<double>(r.engine.frameCount()), scene, r.sceneFrames);
}

void frame(void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    Engine& engine = r.engine;
    if (!r.session.pumpEvents() || r.session.hidden()) {
        r.last = emscripten_get_now();
        return;
    }
    const double now = emscripten_get_now();
    auto dt = static_cast<float>((now - r.last) / 1000.0);
    r.last = now;
    dt = std::clamp(dt, 0.0f, 1.0f);

    const double unscaled = engine.unscaledTime();
    if (r.options.beforeFrame) r.options.beforeFrame(engine, engine.frameCount() + 1, unscaled);
    if (engine.quitRequested) {
        engine.quitRequested = false;
        Log::info("quit asked in the browser: back to the main menu");
        engine.loadScene(kMenuScene);
    }
    if (float lean = deviceLean(); !std::isnan(lean)) {
        engine.input().queueAxis("Tilt", std::clamp(lean, -1.0f, 1.0f));
        if (!r.tilted) Log::info("tilt: the device's orientation steers the tilt scheme");
        r.tilted = true;
    }
    const double end = unscaled + std::min(dt, 1.0f / 3.0f);
    for (size_t i = 0; i < r.shot.size(); ++i)
        if (!r.shot[i] && end + loop::kTimeSlack >= r.options.screenshots[i].seconds) {
            r.shot[i] = true;
            r.session.renderer()->requestScreenshot(r.options.screenshots[i].path, 1);
        }
    engine.frame(dt);
    r.session.present();
    ++r.ran;
    web::syncStorageIfChanged();
    publishState(r);
}

}  // namespace

int runDesktop(Engine& engine, const RunOptions& options) {
    // Lives as long as the page: the browser calls the frame until the tab closes.
    auto* r = new WebRun(engine, options);
    DesktopConfig cfg;
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    cfg.width = w > 0 ? static_cast<int>(w) : options.width;
    cfg.height = h > 0 ? static_cast<int>(h) : options.height;
    if (!r->session.open(cfg)) {
        Log::error(r->session.failure());
        EM_ASM(
            {
                if (Module.nwFailed) Module.nwFailed(UTF8ToString($0));
            },
            r->session.failure().c_str());
        delete r;
        return 2;
    }
    ads::setInteractive(true);
    r->shot.assign(options.screenshots.size(), false);
    r->last = emscripten_get_now() - 1000.0 / 60;
    Log::info("running in the browser");
    // 0: the browser's own frame rate (requestAnimationFrame); true: main() does not go on,
    // the engine and everything it holds stay alive for the callbacks.
    emscripten_set_main_loop_arg(frame, r, 0, true);
    return 0;
}

}  // namespace nw
