// The passes of a frame and what they share. The renderer gathers the frame's batches
// once (FrameBatches), uploads their geometry once (uploadBatches), then runs: the sun's
// shadow map, the opaque batches, the sky behind them, the scene's transparent batches,
// the particles and other effects, the outlines, and the interface on the frame buffer.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <functional>
#include <vector>

#include "platform/render/FrameBatches.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OverlayDraw.h"
#include "platform/render/gl/GlMeshPrograms.h"
#include "platform/render/gl/GlMeshes.h"
#include "platform/render/gl/GlTargets.h"
#include "platform/render/gl/GlTextures.h"

namespace nw {
class Camera;
class Outline;
}  // namespace nw

namespace nw::gl {

// What every pass draws with.
struct DrawContext {
    FrameBatches batches;
    MeshPrograms programs;
    TextureCache textures;
    MeshCache meshes;
    StreamBuffer stream;    // the batches' small meshes, baked into world space
    GLuint poseBuffer = 0;  // the instance runs' poses
    std::vector<float> vertices, poses;
    std::vector<uint32_t> indices;
    FrameStats stats;

    bool create(std::function<GlyphAtlas()> glyphs, int shadowTaps);
    void release();
};

// The batches' stream and instance poses, uploaded once for all the passes.
void uploadBatches(DrawContext& c);
// A batch with the bound mesh variant chosen for its material: its share of the stream, its
// large meshes, its instance runs.
void drawBatch(DrawContext& c, const Batch& b);
// The same geometry with whatever program is bound (depth from the sun).
void drawBatchGeometry(DrawContext& c, const Batch& b);

// The sun's depth, over a square round the part of the view that matters most.
struct ShadowPass {
    GLuint program = 0;
    GLint viewProj = -1;
    ShadowTarget target;
    bool create();
    void release();
    // Draws what casts into the map; returns the sun's view-projection.
    Mat4 draw(DrawContext& c, const Camera& cam, Vec3 sunDir, int size, float extent);
};

// Opaque batches, in the order gathered.
void drawOpaque(DrawContext& c);

// The sky gradient and its sun, on the far plane, where no opaque mesh is.
struct SkyPass {
    GLuint program = 0, vao = 0;
    GLint invViewProj = -1, horizon = -1, top = -1, sunDir = -1, sunColor = -1;
    bool create();
    void release();
    void draw(DrawContext& c, const Mat4& viewProj, Color horizon, Color top, Vec3 sunDir,
              Color sun);
};

// The scene's blended batches far to near, without writing depth.
void drawTransparent(DrawContext& c);

// The effects' blended batches (particles, trails, text) after the scene's: the unlit ones
// (all the game makes) with a program of their own, any lit one as meshes are drawn.
struct ParticlePass {
    GLuint program = 0;
    GLint viewProj = -1, uvOffset = -1, uvScale = -1, color = -1, tex = -1, eye = -1, fog = -1,
          fogColor = -1, fogStart = -1, fogEnd = -1;
    bool create();
    void release();
    void draw(DrawContext& c);
};

// Each outline: its meshes' silhouette into the stencil, then drawn in the flat colour
// shifted a few pixels round it, kept outside the silhouette.
struct OutlinePass {
    StreamBuffer stream;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    void create() { stream.create(); }
    void release() { stream.release(); }
    void draw(DrawContext& c, const std::vector<Outline*>& outlines, const Mat4& viewProj,
              int height);
};

// The interface's triangles over the frame buffer.
struct OverlayPass {
    GLuint program = 0, vao = 0, vbo = 0;
    GLint proj = -1, tex = -1;
    bool create();
    void release();
    void draw(DrawContext& c, const std::vector<UiDrawCommand>& commands, int width, int height);
};

}  // namespace nw::gl
