// The two ways the game's frames are driven: headless (fixed unscaled step, as fast as it
// can, nothing drawn or heard) and desktop (a window, real time paced by targetFrameRate).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nw {

class Engine;

struct ScreenshotAt {
    double seconds;  // unscaled time since start
    std::string path;
};

struct RunOptions {
    long maxFrames = -1;      // stop after this many frames (-1: no limit)
    double maxSeconds = -1;   // or this much unscaled time
    float dt = 1.0f / 60.0f;  // headless frame time
    // Headless: the time of the frame about to run, when it is not `dt` (a replayed run).
    std::function<float(long frame, float dt)> frameTime;
    std::vector<ScreenshotAt> screenshots;
    // Called before each frame with the frame number about to run and the unscaled time;
    // feeds scripted input.
    std::function<void(Engine&, long frame, double unscaledTime)> beforeFrame;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// Both return the process exit code (0 when the run ended normally).
int runHeadless(Engine& engine, const RunOptions& options);
int runDesktop(Engine& engine, const RunOptions& options);

}  // namespace nw
