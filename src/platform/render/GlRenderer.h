// The OpenGL 3.3 renderer: the current camera's view of every active MeshRenderer (and
// the effects' geometry), lit by the sun, ambient light and switchable point lamps, fogged
// to the far clip plane over a sky gradient, with the interface canvas on top. What shares
// a material is drawn in one call, a mesh repeated under it in one instanced call. The
// passes are in gl/. Needs a current GL context (see DesktopSession).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/OverlayDraw.h"
#include "platform/render/RenderSystem.h"

namespace nw {

class Engine;

struct FrameStats {
    int drawCalls = 0;  // all GL draw calls of the frame (sky, meshes, interface)
    int meshDrawCalls = 0;
    int triangles = 0;
    int renderers = 0;                    // mesh renderers drawn
    int sceneWidth = 0, sceneHeight = 0;  // the 3D scene's pixels, before scaling to the window
    // The camera's view had not changed: the last one was shown again (with these figures)
    // under a freshly drawn interface.
    bool sceneReused = false;
};

// What the renderer takes from outside the scene, given by the session that sets it up, so
// drawing needs neither the interface nor the input module. Any part may be left unset.
struct RendererFeed {
    // The interface's triangles for a frame of that many pixels.
    std::function<std::vector<UiDrawCommand>(int width, int height)> interface;
    // The glyph atlas, read once by init().
    std::function<GlyphAtlas()> glyphs;
    // Told each new drawable size.
    std::function<void(int width, int height)> resized;
};

class GlRenderer final : public RenderSystem {
public:
    explicit GlRenderer(Engine& engine, RendererFeed feed = {});
    ~GlRenderer() override;

    // Builds shaders and buffers; false (logged) if the context cannot run them.
    bool init();
    // Frees the GL objects while the context is still current; drawing stops.
    void shutdown();
    // The window's drawable size in pixels; the canvas and pointer follow it.
    void setDrawableSize(int width, int height);
    int width() const;
    int height() const;

    // Draws the frame into the renderer's own frame buffer (and writes screenshots).
    void render() override;
    // Copies the last frame to the window; the loop calls it before swapping.
    void present();
    void requestScreenshot(const std::string& path, int superSize) override;

    const FrameStats& stats() const;
    // The last drawn frame, RGBA8, rows top first.
    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
