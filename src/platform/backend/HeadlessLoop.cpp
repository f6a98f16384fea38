// The headless run: a fixed unscaled step, as fast as it can, nothing drawn or heard.
// Limits and screenshot times count from the engine's start, as the command line does.
// A screenshot at T belongs to the first frame that ends at or after T (the frame on screen
// when the clock reaches T). Asked to render them, the run draws offscreen until the last
// one is written; otherwise they are only noted in the log.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/LoopTiming.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace nw {

using loop::kTimeSlack;
using loop::seconds;

int runHeadless(Engine& engine, const RunOptions& options) {
    engine.input().screenSize = {static_cast<float>(options.width),
                                 static_cast<float>(options.height)};
    std::vector<bool> shot(options.screenshots.size(), false);
    std::unique_ptr<OffscreenShots> session;
    if (options.offscreenShots && !options.screenshots.empty()) {
        session = options.offscreenShots(engine, options.width, options.height);
        if (!session) {
            Log::error(
                "--screenshot in a headless run needs an offscreen OpenGL 3.3 context, "
                "and there is none here: run without --headless, or without --screenshot");
            return 2;
        }
    }
    // The shots due by the end of the frame about to run are asked of the renderer.
    auto requestScreenshots = [&](double end) {
        for (size_t i = 0; i < shot.size(); ++i) {
            if (shot[i] || end + kTimeSlack < options.screenshots[i].seconds) continue;
            shot[i] = true;
            session->request(options.screenshots[i].path);
        }
    };
    auto noteScreenshots = [&](double now) {
        for (size_t i = 0; i < shot.size(); ++i) {
            const ScreenshotAt& s = options.screenshots[i];
            if (shot[i] || now + kTimeSlack < s.seconds) continue;
            shot[i] = true;
            Log::info("screenshot " + s.path + " at " + seconds(s.seconds) +
                      " s: no renderer in a headless run, nothing written");
        }
    };

    long ran = 0;
    while (!engine.quitRequested) {
        if (options.maxFrames >= 0 && ran >= options.maxFrames) break;
        double now = engine.unscaledTime();
        if (options.maxSeconds >= 0 && now + kTimeSlack >= options.maxSeconds) break;
        if (options.beforeFrame) options.beforeFrame(engine, engine.frameCount() + 1, now);
        if (engine.quitRequested) break;
        if (session) requestScreenshots(now + options.dt);
        engine.frame(options.frameTime ? options.frameTime(engine.frameCount() + 1, options.dt)
                                       : options.dt);
        ++ran;
        if (!session) {
            noteScreenshots(engine.unscaledTime());
        } else if (std::find(shot.begin(), shot.end(), false) == shot.end()) {
            session.reset();  // every shot written: no more drawing
        }
    }
    session.reset();
    for (size_t i = 0; i < shot.size(); ++i)
        if (!shot[i])
            Log::info("screenshot " + options.screenshots[i].path + " at " +
                      seconds(options.screenshots[i].seconds) +
                      " s not taken: the run ended first");
    return 0;
}

}  // namespace nw
