// The GL frame: the targets (scene buffer at the quality tier's scale and samples, frame
// buffer at window size; QualityTiers.h), what the camera sees gathered and batched once, then the
// passes in their order (gl/GlPasses.h), and the read-back for screenshots.
#include "platform/render/GlRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameLights.h"
#include "platform/render/Outline.h"
#include "platform/render/PngWriter.h"
#include "platform/render/QualityTiers.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneView.h"
#include "platform/render/Signature.h"
#include "platform/render/gl/GlPasses.h"

namespace nw {
namespace {

// The sun's shadow map covers this many metres round the part of the world in front of
// the camera; things larger than half of it (the ground, the roads) only receive shadows.
constexpr float kShadowExtent = 90;

}  // namespace

struct GlRenderer::Impl {
    Engine& engine;
    int width = 1280, height = 720;
    bool ready = false;
    gl::DrawContext draw;
    gl::ShadowPass shadow;
    gl::SkyPass sky;
    gl::ParticlePass particles;
    gl::OutlinePass outlines;
    gl::OverlayPass overlay;
    gl::SceneTargets targets;
    SceneView scene;
    struct Shot {
        std::string path;
        int superSize;
    };
    std::vector<Shot> shots;
    RendererFeed feed;

    Impl(Engine& e, RendererFeed f) : engine(e), feed(std::move(f)) {}

    bool init() {
        QualityTier tier = qualityTier(engine.qualityLevel);
        if (!sky.create() || !overlay.create() || !shadow.create() || !particles.create() ||
            !draw.create(feed.glyphs, tier.shadowSize > 0 ? tier.shadowTaps : 0))
            return false;
        outlines.create();
        ready = true;
        return true;
    }

    void release() {
        targets.release();
        shadow.release();
        sky.release();
        outlines.release();
        particles.release();
        overlay.release();
        draw.release();
    }

    // What one frame of the camera's view needs, worked out before anything is drawn.
    struct Prepared {
        Mat4 viewProj;
        Color bg;
        const RenderSettings* rs = nullptr;
        gl::FrameUniforms fu;
        bool shadows = false;
        uint64_t signature = 0;
    };

    Prepared prepare(Camera& cam, int w, int h, const QualityTier& tier,
                     const gl::SceneTargets& t) {
        static const RenderSettings kDefaults;
        Prepared p;
        Transform& ct = cam.transform();
        Vec3 eye = ct.position();
        Quat rot = ct.rotation();
        float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
        float nearZ = std::max(0.01f, cam.nearClipPlane);
        float farZ = std::max(nearZ + 0.1f, cam.farClipPlane);
        p.viewProj = Mat4::perspective(cam.fieldOfView, aspect, nearZ, farZ) * Mat4::view(eye, rot);
        p.rs = scene.settings ? scene.settings : &kDefaults;
        p.bg = p.rs->horizon.value_or(cam.backgroundColor);
        p.shadows = tier.shadowSize > 0 && shadow.target.ensure(tier.shadowSize);

        FrameView view;
        view.viewProj = p.viewProj;
        view.eye = eye;
        view.rotation = rot;
        view.standIns = !p.shadows;
        view.shadowExtent = kShadowExtent;
        if (Transform* subject = cam.subject.get())
            view.watched = subject->position() + Vec3{0, cam.subjectHeight, 0};
        draw.batches.gather(scene, view);

        gl::FrameUniforms& fu = p.fu;
        Frustum frustum(p.viewProj);
        fu.lights = pickLights(scene.lights, eye, tier.lights, p.rs->dark, &frustum);
        fu.viewProj = p.viewProj;
        fu.eye = eye;
        fu.ambient = p.rs->ambient;
        fu.fog = p.rs->fog;
        fu.fogColor = p.bg;
        fu.fogStart = farZ * std::clamp(p.rs->fogStart, 0.0f, 1.0f);
        fu.fogEnd = farZ;
        fu.shadowTexel = p.shadows ? 1.0f / static_cast<float>(tier.shadowSize) : 0;
        fu.shadowOffset = kShadowExtent * fu.shadowTexel;

        // Everything the picture depends on besides the batches.
        Signature sig;
        sig.add(draw.batches.signature).add(p.viewProj.m).add(p.bg).add(p.rs->skyTop);
        sig.add(fu.lights).add(fu.ambient).add(fu.fog).add(fu.fogStart).add(p.shadows);
        sig.add(tier.shadowTaps).add(t.generation).add(t.sceneW).add(t.sceneH).add(t.samples);
        for (const Outline* o : scene.outlines) sig.add(o).add(o->color).add(o->width);
        p.signature = sig.value;
        return p;
    }

    void drawScene(Camera& cam, Prepared& p, GLuint sceneFbo, int w, int h,
                   const QualityTier& tier) {
        draw.stats.renderers = draw.batches.renderers;
        gl::uploadBatches(draw);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        if (p.shadows) {
            p.fu.lightViewProj =
                shadow.draw(draw, cam, p.fu.lights.sunDir, tier.shadowSize, kShadowExtent);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glViewport(0, 0, w, h);
        }
        draw.programs.beginFrame(p.fu, p.shadows ? tier.shadowTaps : 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, p.shadows ? shadow.target.depth : 0);
        glActiveTexture(GL_TEXTURE0);

        gl::drawOpaque(draw);
        sky.draw(draw, p.viewProj, p.bg, p.rs->skyTop, p.fu.lights.sunDir, p.fu.lights.sun);
        gl::drawTransparent(draw);
        particles.draw(draw);
        outlines.draw(draw, scene.outlines, p.viewProj, h);
        glBindVertexArray(0);
    }

    // The window's own targets hold the last drawn view; a frame whose view has the same
    // signature shows it again and draws only the interface over it.
    uint64_t shownSignature = 0;
    FrameStats shownStats;

    // Draws one whole frame into `t` at w x h window pixels.
    void drawFrame(gl::SceneTargets& t, int w, int h) {
        QualityTier tier = qualityTier(engine.qualityLevel);
        PixelSize px = scenePixels(tier, w, h);
        int sw = px.width, sh = px.height;
        // The window's frame is drawn in the window's own buffer (a buffer less), unless
        // the scene is resolved from samples, which needs a buffer of the same format.
        bool inWindow = &t == &targets && tier.samples == 0;
        if (!t.ensure(w, h, sw, sh, tier.samples, inWindow)) return;
        draw.stats = {};
        Camera* cam = scene.camera;
        Prepared p;
        if (cam) p = prepare(*cam, sw, sh, tier, t);
        bool mine = &t == &targets;
        bool reuse = mine && cam && p.signature == shownSignature;
        if (reuse) {
            draw.stats = shownStats;
            draw.stats.sceneReused = true;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFbo);
            glViewport(0, 0, sw, sh);
            glDisable(GL_CULL_FACE);
            Color bg = cam ? p.bg : Color{0.05f, 0.05f, 0.07f, 1};
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            if (cam) drawScene(*cam, p, t.sceneFbo, sw, sh, tier);
            draw.stats.sceneWidth = sw;
            draw.stats.sceneHeight = sh;
            if (mine) {
                shownSignature = cam ? p.signature : 0;
                shownStats = draw.stats;
            }
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.frameFbo);  // 0: the window's
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                          sw == w && sh == h ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, t.frameFbo);
        glViewport(0, 0, w, h);
        if (feed.interface) overlay.draw(draw, feed.interface(w, h), w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    bool read(const gl::SceneTargets& t, std::vector<uint8_t>& rgba, int& w, int& h) const {
        if (!t.frameFbo && !t.inWindow) return false;
        w = t.frameW;
        h = t.frameH;
        rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.frameFbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL rows start at the bottom; pictures at the top.
        size_t row = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> tmp(row);
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = &rgba[static_cast<size_t>(y) * row];
            uint8_t* b = &rgba[static_cast<size_t>(h - 1 - y) * row];
            std::copy(a, a + row, tmp.begin());
            std::copy(b, b + row, a);
            std::copy(tmp.begin(), tmp.end(), b);
        }
        return true;
    }

    void writeShots() {
        for (const Shot& s : shots) {
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            if (s.superSize <= 1) {
                read(targets, px, w, h);
            } else {
                gl::SceneTargets big;
                FrameStats keep = draw.stats;
                drawFrame(big, width * s.superSize, height * s.superSize);
                read(big, px, w, h);
                big.release();
                draw.stats = keep;
            }
            // The frame buffer's alpha is not meant to be seen through.
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
            writePng(s.path, w, h, px);
        }
        shots.clear();
    }
};

GlRenderer::GlRenderer(Engine& engine, RendererFeed feed)
    : impl_(std::make_unique<Impl>(engine, std::move(feed))) {}
// The session shuts the renderer down while its context lives; nothing GL is left here.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init() {
    return impl_->init();
}

void GlRenderer::shutdown() {
    Impl& d = *impl_;
    if (!d.ready) return;
    d.release();
    d.ready = false;
}

void GlRenderer::setDrawableSize(int w, int h) {
    impl_->width = std::max(1, w);
    impl_->height = std::max(1, h);
    if (impl_->feed.resized) impl_->feed.resized(impl_->width, impl_->height);
}
int GlRenderer::width() const {
    return impl_->width;
}
int GlRenderer::height() const {
    return impl_->height;
}

void GlRenderer::render() {
    if (!impl_->ready) return;
    lookAtScene(impl_->engine, impl_->scene);
    impl_->drawFrame(impl_->targets, impl_->width, impl_->height);
    if (!impl_->shots.empty()) impl_->writeShots();
    if (impl_->engine.frameCount() % 120 == 0) impl_->draw.meshes.dropDead();
}

void GlRenderer::present() {
    gl::SceneTargets& t = impl_->targets;
    if (!t.frameFbo) return;  // none, or drawn in the window already
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t.frameW, t.frameH, 0, 0, impl_->width, impl_->height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::requestScreenshot(const std::string& path, int superSize) {
    impl_->shots.push_back({path, std::clamp(superSize, 1, 8)});
}

const FrameStats& GlRenderer::stats() const {
    return impl_->draw.stats;
}

bool GlRenderer::readFrame(std::vector<uint8_t>& rgba, int& w, int& h) const {
    return impl_->read(impl_->targets, rgba, w, h);
}

}  // namespace nw
