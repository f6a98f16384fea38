// The two ways the game's frames are driven: headless (fixed unscaled step, as fast as it
// can, nothing drawn or heard) and desktop (a window, real time paced by targetFrameRate).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nw {

class Engine;

// Draws a headless run's frames offscreen while open, and writes a PNG of the next frame
// drawn on request; closing it stops the drawing.
class OffscreenShots {
public:
    virtual ~OffscreenShots() = default;
    virtual void request(const std::string& path) = 0;
};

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
    // Desktop only: told the one line that says why the window run could not start (no
    // display, no OpenGL 3.3); the run then returns 2. Unset, the line is logged.
    std::function<void(const std::string& why)> startFailed;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Headless only: opens an offscreen renderer that writes the screenshots (see
    // openOffscreenShots); the run fails at the start, exit code 2, when it gives none. Left
    // empty, screenshots are only noted in the log.
    std::function<std::unique_ptr<OffscreenShots>(Engine&, int width, int height)> offscreenShots;
};

// Both return the process exit code (0 when the run ended normally).
int runHeadless(Engine& engine, const RunOptions& options);
int runDesktop(Engine& engine, const RunOptions& options);
// The desktop part's offscreen renderer for headless screenshots: no window, no sound;
// null (logged) when no GL context can be had.
std::unique_ptr<OffscreenShots> openOffscreenShots(Engine& engine, int width, int height);

}  // namespace nw
