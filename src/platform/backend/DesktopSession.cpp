// SDL window and context set-up, event pumping and presentation.
#include "platform/backend/DesktopSession.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/system/AppIcon.h"
#include "platform/system/FileIo.h"
#include "platform/system/Links.h"
#include "platform/text/Font.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiGeometry.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace nw {
namespace {

// The renderer draws the engine's interface with the shared font and tells the pointer the
// frame's size.
RendererFeed interfaceFeed(Engine& engine) {
    RendererFeed feed;
    // The lambda captures the engine by reference and builds the geometry anew on each call, for
    // the frame size it is handed, so the engine must outlive the renderer holding this feed.
    feed.interface = [&engine](int w, int h) {
        return buildUiGeometry(engine,
                               CanvasTransform::fit(static_cast<float>(w), static_cast<float>(h)));
    };
    feed.glyphs = [] {
        const Font& font = Font::shared();
        // Until the shared font is loaded the renderer gets an empty atlas; afterwards it gets a
        // pointer into the font's own pixels, with a version number beside it.
        if (!font.loaded()) return GlyphAtlas{};
        return GlyphAtlas{font.atlasWidth(), font.atlasHeight(), font.atlas().data(),
                          font.atlasVersion()};
    };
    feed.resized = [&engine](int w, int h) {
        engine.input().screenSize = {static_cast<float>(w), static_cast<float>(h)};
    };
    return feed;
}

}  // namespace

// The window and context belong to this struct and are released in close(); renderer, audio and ui
// point at systems that addSystem has handed to the engine, so nothing here deletes them.
struct DesktopSession::Impl {
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool fullscreen = false;
    // Set as soon as a real display answers and left set if a later step of open() fails, which
    // lets the caller tell "no display" from "display, but no usable OpenGL".
    bool reachedDisplay = false;
    bool hidden = false;
    std::string failure;
    GlRenderer* renderer = nullptr;  // owned by the engine
    AudioDevice* audio = nullptr;
    UiEventSystem* ui = nullptr;
    std::unique_ptr<SdlInputFeed> input;

    explicit Impl(Engine& e) : engine(e) {}

    // Mappings for pads SDL does not know, from the player's own file; a missing file is the
    // usual case and says nothing.
    static void addControllerMappings(const std::string& file) {
        if (file.empty()) return;
        std::string why;
        // The limit is 4 x 2^20 = 4194304 bytes, so the size also fits the int cast below.
        auto text = readBoundedFile(file, 4u << 20, &why);
        if (!text) {
            if (why != "not found") Log::error("game pad mappings " + file + " not read: " + why);
            return;
        }
        // SDL reads straight from text's memory without copying it, so text has to live through
        // this call. The final 1 makes SDL free the stream itself; the result is the number of
        // mappings added, or -1 on error.
        int added = SDL_GameControllerAddMappingsFromRW(
            SDL_RWFromConstMem(text->data(), static_cast<int>(text->size())), 1);
        if (added < 0)
            Log::error("game pad mappings " + file + " not read: " + SDL_GetError());
        else
            Log::info("game pad mappings: " + std::to_string(added) + " from " + file);
    }

    // Offscreen drawing is for headless screenshots, or when the caller names the driver;
    // a window run never falls back to it silently (it would run unseen for ever).
    bool initVideo(bool askedOffscreen) {
        const char* picked = std::getenv("SDL_VIDEODRIVER");
        // A variable that is set but empty counts as not set, here and for the two display
        // variables below.
        const bool callerPicked = picked && *picked;
        // An X display alone: only X is tried, so a dead one is not followed by Wayland's
        // own complaints on standard error.
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool xOnly = x && *x && !(wayland && *wayland);
        // A null driver sets no hint and leaves the choice to SDL, which reads SDL_VIDEODRIVER
        // itself. With DISPLAY=:0 alone the result is "x11"; with WAYLAND_DISPLAY set as well it
        // is null.
        const char* driver = askedOffscreen ? "offscreen"
                             : callerPicked ? nullptr
                             : xOnly        ? "x11"
                                            : nullptr;
        // Neither display named: nothing to try (a console's KMS/DRM screen is for callers
        // who pick it with SDL_VIDEODRIVER=kmsdrm).
#ifdef __EMSCRIPTEN__
        const bool named = true;  // the page's canvas
#else
        const bool named = (x && *x) || (wayland && *wayland);
#endif
        if (!askedOffscreen && !callerPicked && !named) {
            failure = noDisplay("");
            return false;
        }
        // The hint has to be in place before the video subsystem starts, because the driver is
        // picked there. It is reset right after, on success and failure alike, so it does not
        // steer a later start.
        if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!ok) {
            failure = askedOffscreen ? std::string("no offscreen video: ") + SDL_GetError()
                                     : noDisplay(SDL_GetError());
            return false;
        }
        const char* drv = SDL_GetCurrentVideoDriver();
        const std::string current = drv ? drv : "";
        // Judged by the driver SDL actually started, not by the request, so a caller who names
        // "dummy" through the environment is treated as offscreen too.
        offscreen = current == "offscreen" || current == "dummy";
        // SDL settled on an unseen driver that nobody asked for: the video start is undone and
        // reported as a missing display.
        if (offscreen && !askedOffscreen && !callerPicked) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            failure = noDisplay("");
            return false;
        }
        reachedDisplay = !offscreen;
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        addControllerMappings(engine.controllerMappingsFile);
        if (offscreen && !askedOffscreen)
            Log::info("drawing offscreen (SDL_VIDEODRIVER=" + current + "): nothing is shown");
        return true;
    }

    // Builds the player's line from the display variables that are set. With DISPLAY=:0 alone it
    // reads "cannot open a window: the display does not answer (DISPLAY=:0)", then SDL's reason if
    // there is one, then the --headless hint.
    static std::string noDisplay(const std::string& sdlWhy) {
        std::string names;
        for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
            if (const char* v = std::getenv(var); v && *v)
                names += (names.empty() ? "" : ", ") + std::string(var) + "=" + v;
        std::string why = names.empty() ? "no display (DISPLAY and WAYLAND_DISPLAY are unset)"
                                        : "the display does not answer (" + names + ")";
        if (!sdlWhy.empty()) why += ": " + sdlWhy;
        return "cannot open a window: " + why + "; --headless runs without one";
    }

    // Works in a fixed order: video, GL attributes, window, context, engine systems, first size. A
    // failing step fills in failure and returns at once; DesktopSession::open then calls close()
    // for whatever was already built.
    bool open(const DesktopConfig& cfg) {
        failure.clear();
        reachedDisplay = false;
        if (!initVideo(cfg.offscreen)) return false;
#ifdef __EMSCRIPTEN__
        // WebGL 2 is OpenGL ES 3.0.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
        // GL attributes take effect when the window and context are created, so they must all be
        // set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // This mode covers the desktop at its current resolution instead of switching the monitor
        // to cfg.width by cfg.height.
        if (cfg.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  cfg.width, cfg.height, flags);
        if (!window) {
            failure = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        setWindowIcon();
        // Uses the same condition as the window flag above, so the first toggleFullscreen() flips
        // from the state the window was really created in.
        fullscreen = cfg.fullscreen && !offscreen;
        hidden = false;
        context = SDL_GL_CreateContext(window);
        if (!context) {
            failure = std::string("no OpenGL 3.3 context (") + SDL_GetError() +
                      "): the game needs OpenGL 3.3 or later from the graphics driver";
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // Pacing is the loop's job (targetFrameRate); a vsync wait would fight it.
        SDL_GL_SetSwapInterval(0);
#ifndef __EMSCRIPTEN__
        // epoxy packs the version as major x 10 + minor, so 33 means 3.3 and a driver at 21 is
        // reported as "OpenGL 2.1 only". The query needs a current context, hence its place after
        // SDL_GL_MakeCurrent.
        if (int v = epoxy_gl_version(); v < 33) {
            failure = "OpenGL " + std::to_string(v / 10) + "." + std::to_string(v % 10) +
                      " only: the game needs OpenGL 3.3 or later from the graphics driver";
            return false;
        }
#endif
        input = std::make_unique<SdlInputFeed>(engine);
        ui = &engine.addSystem(std::make_unique<UiEventSystem>(engine));
        ensureAnimationSystem(engine);
        renderer = &engine.addSystem(std::make_unique<GlRenderer>(engine, interfaceFeed(engine)));
        // The renderer starts only now that a context is current.
        if (!renderer->init()) {
            failure = "the renderer could not start on this OpenGL driver (the log says why)";
            return false;
        }
        // Without cfg.audio the pointer stays null, and audio() then returns null for the whole
        // session.
        if (cfg.audio) {
            audio = &engine.addSystem(std::make_unique<AudioDevice>(engine));
            audio->open();
        }
        // Addresses go to the desktop's own opener as one argument; offscreen runs (tests,
        // screenshots) only log them.
#ifdef __EMSCRIPTEN__
        // In the browser a link opens in a new tab, the game's own staying where it is.
        setUrlOpener(web::openInNewTab);
#else
        // SDL_OpenURL returns 0 on success, which becomes true for the opener's caller.
        if (!offscreen)
            setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
#endif
        // Gives renderer and input their first sizes without waiting for a size event. It has to
        // come last, since updateSize() uses both without a null check.
        updateSize();
        return true;
    }

    // The same drawing as the installed icons, for the title bar and the task switcher.
    void setWindowIcon() {
        constexpr int kSize = 64;
        std::vector<uint8_t> pixels = drawAppIcon(kSize);
        // The surface borrows the vector's memory, with rows of 64 x 4 = 256 bytes, so drawAppIcon
        // must supply 64 x 64 x 4 = 16384 bytes in R, G, B, A order. SDL keeps its own copy of the
        // icon, so surface and vector can go at the end of this method.
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }

    // Window size is in screen units and drawable size in pixels: on a display scaled by 2, a
    // 1280x720 window may have a 2560x1440 drawable. The renderer needs the pixels; input gets
    // both, as mouse events arrive in window units.
    void updateSize() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // When no usable drawable size is reported, one pixel per window unit is assumed. The
        // comma joins both assignments under the if.
        if (dw <= 0 || dh <= 0) dw = ww, dh = wh;
        renderer->setDrawableSize(dw, dh);
        input->setWindowSize(ww, wh, dw, dh);
    }

    // Tears down in dependency order: audio, renderer, input, context, window, then SDL's
    // subsystems. The failure text is left alone, so it can still be read after a failed open.
    void close() {
        if (audio) audio->close();
        audio = nullptr;
        if (renderer && context) {
            // The renderer releases its GL objects in shutdown(), which needs this context current
            // and not yet deleted.
            SDL_GL_MakeCurrent(window, context);
            renderer->shutdown();
        }
        renderer = nullptr;
        input.reset();
        if (context) SDL_GL_DeleteContext(context);
        context = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        // An empty opener replaces the one installed by open().
        setUrlOpener({});
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        // SDL_WasInit(0) returns the mask of all subsystems still running; SDL as a whole is shut
        // down only when none is left.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
};

DesktopSession::DesktopSession(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
DesktopSession::~DesktopSession() {
    close();
}

bool DesktopSession::open(const DesktopConfig& config) {
    if (impl_->open(config)) return true;
    close();
    return false;
}
void DesktopSession::close() {
    // After a close both pointers are null, so a second call, such as the destructor's, does
    // nothing. That matters because SDL counts subsystem starts, and an extra quit could end one
    // that somebody else started.
    if (impl_->window || impl_->context) impl_->close();
}
bool DesktopSession::isOpen() const {
    return impl_->window != nullptr;
}
bool DesktopSession::offscreen() const {
    return impl_->offscreen;
}
const std::string& DesktopSession::failure() const {
    return impl_->failure;
}
bool DesktopSession::reachedDisplay() const {
    return impl_->reachedDisplay;
}
GlRenderer* DesktopSession::renderer() const {
    return impl_->renderer;
}
AudioDevice* DesktopSession::audio() const {
    return impl_->audio;
}
UiEventSystem* DesktopSession::ui() const {
    return impl_->ui;
}

// Drains the whole queue, even after a quit event. A false result does not destroy the window;
// that is left to close().
bool DesktopSession::pumpEvents() {
    if (!impl_->window) return false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                // SDL sends this for size changes made by the program as well as by the user.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    impl_->updateSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    impl_->hidden = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Counts a return only when the window was hidden before. A minimise followed
                    // by both RESTORED and SHOWN therefore adds 1, not 2.
                    if (impl_->hidden) ++impl_->engine.windowReturns;
                    impl_->hidden = false;
                    break;
                default:
                    break;
            }
        }
        // Repeats are skipped, or holding F11 would keep flipping the mode.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            toggleFullscreen();
        // Input sees every event, including those already acted on above.
        impl_->input->handle(e);
    }
    return open;
}

bool DesktopSession::hidden() const {
    return impl_->hidden;
}

void DesktopSession::present() {
    if (!impl_->window || !impl_->renderer) return;
    // The renderer must put its frame into the back buffer before the swap shows it.
    impl_->renderer->present();
    SDL_GL_SwapWindow(impl_->window);
}

void DesktopSession::toggleFullscreen() {
    if (!impl_->window || impl_->offscreen) return;
    impl_->fullscreen = !impl_->fullscreen;
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The new size is applied at once, so a frame drawn before the next pumpEvents() already fits.
    impl_->updateSize();
}

void DesktopSession::pushMouseMove(Vec2 p) {
    // Zeroing the event clears the fields not set below. It is only queued here and takes effect
    // at the next pumpEvents(), like the other push methods.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = impl_->window ? SDL_GetWindowID(impl_->window) : 0;
    // The cast drops the fraction, so 10.9 becomes 10.
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    SDL_PushEvent(&e);
}

void DesktopSession::pushMouseButton(Vec2 p, bool down, int button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = impl_->window ? SDL_GetWindowID(impl_->window) : 0;
    // 1 is right, 2 is middle, and any other number, the default 0 included, is left.
    e.button.button = static_cast<Uint8>(button == 1   ? SDL_BUTTON_RIGHT
                                         : button == 2 ? SDL_BUTTON_MIDDLE
                                                       : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    SDL_PushEvent(&e);
}

void DesktopSession::pushKey(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = impl_->window ? SDL_GetWindowID(impl_->window) : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode(key));
    // The key symbol is looked up from the scancode in the current keyboard layout, so both fields
    // agree. The repeat field stays 0, so a pushed F11 toggles fullscreen as a real press would.
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

void DesktopSession::pushPadButton(PadButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(sdlPadButton(button));
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void DesktopSession::pushPadAxis(PadAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(sdlPadAxis(axis));
    // Clamping first keeps the product inside Sint16: 0.5 gives 16383, 2.0 gives 32767 and -1
    // gives -32767.
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    SDL_PushEvent(&e);
}

void DesktopSession::pushWindowShown(bool shown) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = impl_->window ? SDL_GetWindowID(impl_->window) : 0;
    // Takes the same path as a real window event: false and then true makes pumpEvents() add 1 to
    // windowReturns, while true on a window that was not hidden adds nothing.
    e.window.event =
        static_cast<Uint8>(shown ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED);
    SDL_PushEvent(&e);
}

void DesktopSession::pushQuit() {
    SDL_Event e{};
    // pumpEvents() returns false once it reaches this, after handling whatever was queued before
    // it.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace nw
