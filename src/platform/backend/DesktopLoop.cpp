// The desktop run: a window (offscreen only when the caller picks that driver), real time paced by
// targetFrameRate (60 frames a second when the game sets none), until the window closes, the game
// quits or a limit is reached. Screenshot times follow the headless run: a shot at T is the first
// frame that ends at or after T.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/backend/DesktopSession.h"
#include "platform/backend/ErrorBox.h"
#include "platform/backend/LoopTiming.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"

namespace nw {
namespace {
using loop::kTimeSlack;
using loop::seconds;

// A paused game (time scale 0: the pause panel, an ad) shows a still world, so it is
// drawn 20 times a second: enough for the buttons' looks, at a third of the cost.
constexpr double kPausedPeriod = 1.0 / 20;

double framePeriod(const Engine& e) {
    double period = 1.0 / (e.targetFrameRate > 0 ? e.targetFrameRate : 60);
    return e.timeScale() <= 0 ? std::max(period, kPausedPeriod) : period;
}

// How long frames take to run and show, without the wait for the next beat: the figure
// that says how much room a frame leaves. Kept in 0.1 ms steps up to 1 s, so a long run
// costs no memory.
class FrameWork {
public:
    void add(double seconds) {
        auto step = static_cast<size_t>(std::clamp(seconds * 1e4, 0.0, kSteps - 1.0));
        ++counts_[step];
        ++frames_;
    }
    // The time that `share` of the frames stay within.
    double percentileMs(double share) const {
        long want = static_cast<long>(share * static_cast<double>(frames_)), seen = 0;
        for (size_t i = 0; i < counts_.size(); ++i)
            if ((seen += counts_[i]) >= want && seen > 0) return static_cast<double>(i + 1) * 0.1;
        return 0;
    }

private:
    static constexpr double kSteps = 10000;
    std::vector<long> counts_ = std::vector<long>(static_cast<size_t>(kSteps), 0);
    long frames_ = 0;
};
}  // namespace

int runDesktop(Engine& engine, const RunOptions& options) {
    DesktopSession session(engine);
    DesktopConfig cfg;
    cfg.width = options.width;
    cfg.height = options.height;
    cfg.fullscreen = options.fullscreen;
    if (!session.open(cfg)) {
        // Started from a desktop menu nobody reads standard error: the box says it there.
        if (session.reachedDisplay()) showErrorBox(session.failure());
        if (options.startFailed)
            options.startFailed(session.failure());
        else
            Log::error(session.failure());
        return 2;
    }
    // A player is there to close a finished rewarded video, as on a phone.
    ads::setInteractive(true);
    std::vector<bool> shot(options.screenshots.size(), false);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto clock = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double last = clock() - framePeriod(engine);
    double due = clock() - framePeriod(engine);
    const double began = clock();
    long ran = 0;
    FrameWork work;

    while (!engine.quitRequested) {
        if (options.maxFrames >= 0 && ran >= options.maxFrames) break;
        double now = engine.unscaledTime();
        if (options.maxSeconds >= 0 && now + kTimeSlack >= options.maxSeconds) break;
        if (!session.pumpEvents()) break;
        // Minimised or hidden, the game stops as a phone's does when put away: no frame is
        // run or drawn (the sound runs dry) and the time away is no frame's time.
        if (session.hidden()) {
            SDL_Delay(50);
            last = clock() - framePeriod(engine);
            due = clock() - framePeriod(engine);
            continue;
        }

        // Sleep off what is left of this frame's period, then measure the real frame time.
        // Frames start on a steady beat: a late wake-up shortens the next wait instead of
        // pushing every later frame back, and a frame that overran starts the beat anew.
        double period = framePeriod(engine);
        due = std::max(due + period, clock() - period);
        for (double t = clock(); t < due; t = clock()) {
            double left = due - t;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        }
        double start = clock();
        auto dt = static_cast<float>(start - last);
        last = start;

        if (options.beforeFrame) options.beforeFrame(engine, engine.frameCount() + 1, now);
        if (engine.quitRequested) break;
        double end = now + std::min(dt, 1.0f / 3.0f);
        for (size_t i = 0; i < shot.size(); ++i)
            if (!shot[i] && end + kTimeSlack >= options.screenshots[i].seconds) {
                shot[i] = true;
                session.renderer()->requestScreenshot(options.screenshots[i].path, 1);
            }
        engine.frame(dt);
        session.present();
        work.add(clock() - start);
        ++ran;
    }
    // The frame rate the run reached, for measuring the renderer in a real window.
    double wall = clock() - began;
    if (ran > 0 && wall > 0) {
        char rate[160];
        std::snprintf(rate, sizeof rate,
                      "desktop run: %ld frames in %.2f s, %.1f frames a second; frame work %.1f ms "
                      "for half the frames, %.1f ms for 95 %%",
                      ran, wall, static_cast<double>(ran) / wall, work.percentileMs(0.5),
                      work.percentileMs(0.95));
        Log::info(rate);
    }
    for (size_t i = 0; i < shot.size(); ++i)
        if (!shot[i])
            Log::info("screenshot " + options.screenshots[i].path + " at " +
                      seconds(options.screenshots[i].seconds) +
                      " s not taken: the run ended first");
    session.close();
    ads::setInteractive(false);
    return 0;
}

}  // namespace nw
