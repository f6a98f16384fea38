// A desktop session: SDL video on the desktop's display (offscreen only when asked, or when
// the caller picks the driver with SDL_VIDEODRIVER), a resizable window with an OpenGL 3.3
// core context, and the engine systems that draw, sound and feed input through it. The
// desktop loop and the offscreen tests share it.
#pragma once

#include <memory>
#include <string>

#include "platform/input/Keys.h"
#include "platform/input/SdlInput.h"
#include "platform/math/Math.h"

namespace nw {

class Engine;
class GlRenderer;
class AudioDevice;
class UiEventSystem;
class SdlInputFeed;

struct DesktopConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool audio = true;
    bool offscreen = false;  // no window even where there is a display (headless screenshots)
    std::string title = "nitroway";
};

class DesktopSession {
public:
    explicit DesktopSession(Engine& engine);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Opens the window and adds the systems to the engine; false when there is no display
    // that answers (and offscreen was not asked for), no window or no OpenGL 3.3 context.
    bool open(const DesktopConfig& config);
    void close();
    bool isOpen() const;
    bool offscreen() const;
    // Why the last open failed, one line for the player; empty after a successful one.
    const std::string& failure() const;
    // Whether the last open reached a desktop's display (not the offscreen driver), so a
    // failure after that can be shown there.
    bool reachedDisplay() const;

    // Feeds this frame's SDL events to the input state; false once the window is closed.
    bool pumpEvents();
    // The window is minimised or hidden: nobody sees a frame, so the loop runs none.
    bool hidden() const;
    // Shows the drawn frame.
    void present();
    void toggleFullscreen();

    GlRenderer* renderer() const;
    AudioDevice* audio() const;
    UiEventSystem* ui() const;

    // Synthetic SDL events, as the devices would send them (window coordinates, top-left).
    void pushMouseMove(Vec2 windowPos);
    void pushMouseButton(Vec2 windowPos, bool down, int button = 0);
    void pushKey(Key key, bool down);
    void pushPadButton(PadButton button, bool down);
    void pushPadAxis(PadAxis axis, float value);  // -1 to 1 (triggers 0 to 1)
    void pushQuit();
    void pushWindowShown(bool shown);  // as a restore or a minimise would

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
