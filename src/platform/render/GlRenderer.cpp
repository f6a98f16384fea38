// The GL frame: targets (scene buffer at the quality tier's scale and samples, frame
// buffer at window size) and the passes of a frame: what the camera sees gathered and
// batched once, the sun's shadow map from it, opaque meshes, sky, transparent meshes,
// particles and other effects, outlines, interface, read-back.
#include "platform/render/GlRenderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/Highlighter.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawItem.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRegistry.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ViewBlock.h"

namespace nw {
namespace {

constexpr size_t kStride = 12;  // position 3, normal 3, colour 4, uv 2
constexpr size_t kBatchMaxVertices = 4096;
constexpr int kMaxPointLights = 8;
constexpr float kInTheWayAlpha = 0.2f;  // a shape in the subject's way, drawn see-through

struct Targets {
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint frameFbo = 0, frameColor = 0;
    int sceneW = 0, sceneH = 0, frameW = 0, frameH = 0, samples = 0;

    void release() {
        GLuint fbos[] = {sceneFbo, frameFbo};
        GLuint rbos[] = {sceneColor, sceneDepth, frameColor};
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(3, rbos);
        *this = {};
    }
    bool ensure(int fw, int fh, int sw, int sh, int s) {
        if (fw == frameW && fh == frameH && sw == sceneW && sh == sceneH && s == samples)
            return true;
        release();
        frameW = fw, frameH = fh, sceneW = sw, sceneH = sh, samples = s;
        glGenFramebuffers(1, &sceneFbo);
        glGenRenderbuffers(1, &sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, sw, sh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        // Stencil for the outline highlights.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, sw, sh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  sceneDepth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenFramebuffers(1, &frameFbo);
        glGenRenderbuffers(1, &frameColor);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fw, fh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  frameColor);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok)
            Log::error("frame buffers incomplete at " + std::to_string(fw) + "x" +
                       std::to_string(fh));
        return ok;
    }
};

struct CachedMesh {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
};

struct Tier {
    float renderScale;
    int samples;
    int pointLights;
    int shadowSize;  // texels a side of the sun's shadow map; 0: stand-in patches instead
    int shadowTaps;  // filtered looks into it per pixel: 1 or 4
};

Tier tierFor(int quality) {
    switch (std::clamp(quality, 0, 2)) {
        case 0:
            return {0.75f, 0, 2, 0, 0};
        case 1:
            return {1.0f, 0, kMaxPointLights, 1024, 4};
        default:
            return {1.0f, 4, kMaxPointLights, 2048, 4};
    }
}

// The sun's shadow map covers this many metres round the part of the world in front of
// the camera; things larger than half of it (the ground, the roads) only receive shadows.
constexpr float kShadowExtent = 90;

// Uniform locations, looked up once when the programs are built.
struct MeshLocs {
    GLint model, normalMat, viewProj, uvOffset, uvScale, color, tex, unlit, gloss;
    GLint sunDir, sunColor, ambient, pointCount, pointPos, pointColor, pointRange, eye;
    GLint fog, fogColor, fogStart, fogEnd;
    GLint lightViewProj, shadowOffset, shadowMap, shadows, shadowTexel;
    void find(GLuint p) {
        auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
        model = u("uModel"), normalMat = u("uNormalMat"), viewProj = u("uViewProj");
        uvOffset = u("uUvOffset"), uvScale = u("uUvScale"), color = u("uColor");
        tex = u("uTex"), unlit = u("uUnlit"), gloss = u("uGloss");
        sunDir = u("uSunDir"), sunColor = u("uSunColor"), ambient = u("uAmbient");
        pointCount = u("uPointCount"), pointPos = u("uPointPos"), pointColor = u("uPointColor");
        pointRange = u("uPointRange"), eye = u("uEye");
        fog = u("uFog"), fogColor = u("uFogColor"), fogStart = u("uFogStart"),
        fogEnd = u("uFogEnd");
        lightViewProj = u("uLightViewProj"), shadowOffset = u("uShadowOffset");
        shadowMap = u("uShadowMap"), shadows = u("uShadows"), shadowTexel = u("uShadowTexel");
    }
};
struct SkyLocs {
    GLint invViewProj, horizon, top, sunDir, sunColor;
    void find(GLuint p) {
        invViewProj = glGetUniformLocation(p, "uInvViewProj");
        horizon = glGetUniformLocation(p, "uHorizon");
        top = glGetUniformLocation(p, "uTop");
        sunDir = glGetUniformLocation(p, "uSunDir");
        sunColor = glGetUniformLocation(p, "uSunColor");
    }
};
struct ShadowLocs {
    GLint model, viewProj;
};
struct UiLocs {
    GLint proj, tex;
};

// The depth texture the sun's view is drawn into.
struct ShadowTarget {
    GLuint fbo = 0, depth = 0;
    int size = 0;
    void release() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &depth);
        *this = {};
    }
    bool ensure(int s) {
        if (s == size) return fbo != 0;
        release();
        size = s;
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        // GL_UNSIGNED_INT: the one type OpenGL ES takes for a 24-bit depth texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared in hardware and filtered: each tap is already a 2x2 blend.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        const GLenum noColour = GL_NONE;
        glDrawBuffers(1, &noColour);
        glReadBuffer(GL_NONE);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) {
            Log::error("shadow map incomplete at " + std::to_string(s) + ": drawn without shadows");
            release();
            size = s;  // do not try again every frame
        }
        return ok;
    }
};

bool hasVertexAlpha(const Mesh& m) {
    return std::any_of(m.colors.begin(), m.colors.end(),
                       [](const Color& c) { return c.a < 0.999f; });
}

void appendVertices(const Mesh& m, const Mat4& model, const Mat4& normalMat, std::vector<float>& v,
                    std::vector<uint32_t>& idx) {
    auto base = static_cast<uint32_t>(v.size() / kStride);
    size_t n = m.vertices.size();
    bool hasN = m.normals.size() == n, hasC = m.colors.size() == n, hasUv = m.uv.size() == n;
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = model.point(m.vertices[i]);
        Vec3 nn = hasN ? normalMat.vector(m.normals[i]) : Vec3::up();
        Color c = hasC ? m.colors[i] : Color::white();
        Vec2 t = hasUv ? m.uv[i] : Vec2{};
        v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.r, c.g, c.b, c.a, t.x, t.y});
    }
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n) continue;
        idx.insert(idx.end(), {base + static_cast<uint32_t>(a), base + static_cast<uint32_t>(b),
                               base + static_cast<uint32_t>(c)});
    }
}

void setupMeshAttribs() {
    auto stride = static_cast<GLsizei>(kStride * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(10 * sizeof(float)));
}

Mat4 normalMatrix(Quat q, Vec3 s) {
    auto inv = [](float f) { return std::fabs(f) > 1e-6f ? 1.0f / f : 0.0f; };
    return Mat4::trs({}, q, {inv(s.x), inv(s.y), inv(s.z)});
}

}  // namespace

// The six planes of a view-projection's frustum (a x + b y + c z + d >= 0 inside), for
// leaving out what the camera cannot see before anything is batched.
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Mat4& vp) {
        // Rows of the column-major matrix; planes are row 3 plus or minus rows 0 to 2.
        auto row = [&](int r, int c) { return vp.at(r, c); };
        for (int i = 0; i < 3; ++i)
            for (int side = 0; side < 2; ++side) {
                float* p = planes[i * 2 + side];
                float sign = side ? -1.0f : 1.0f;
                for (int c = 0; c < 4; ++c) p[c] = row(3, c) + sign * row(i, c);
                float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (n > 0)
                    for (int c = 0; c < 4; ++c) p[c] /= n;
            }
    }
    bool touches(Vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
        return true;
    }
};

// A mesh's bounding sphere in its own space, worked out from its vertices (whatever its
// stored bounds say) and again only when the mesh changes.
struct MeshSphere {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    size_t vertexCount = 0;
    Vec3 centre;
    float radius = 0;
};

struct GlRenderer::Impl {
    Engine& engine;
    int width = 1280, height = 720;
    bool ready = false;
    GLuint skyProg = 0, uiProg = 0, shadowProg = 0;
    // The mesh program's variants, built when first asked for: shadow taps 0, 1 or 4, and
    // without or with the gloss highlight. `mesh` holds the bound one's locations.
    struct MeshVariant {
        GLuint prog = 0;
        MeshLocs locs{};
        uint64_t stamp = 0;  // the frame whose uniforms it holds
        bool tried = false;
    };
    MeshVariant variants[3][2];
    MeshLocs mesh{};
    uint64_t frameStamp = 0;
    int frameTaps = 0;  // the variants' first index for this frame
    // What every mesh program of the frame is given.
    struct FrameUniforms {
        Mat4 viewProj, lightViewProj;
        Vec3 eye, sunDir;
        Color ambient, fogColor, sun;
        bool fog = false;
        float fogStart = 0, fogEnd = 1, shadowTexel = 0, shadowOffset = 0;
        int points = 0;
        float pos[kMaxPointLights * 3] = {}, col[kMaxPointLights * 3] = {},
                                    range[kMaxPointLights] = {};
        GLuint shadowMap = 0;
    } fu;
    SkyLocs sky{};
    ShadowLocs shadowU{};
    UiLocs ui{};
    ShadowTarget shadow;
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
    GLuint uiVao = 0, uiVbo = 0, skyVao = 0;
    GLuint whiteTex = 0, fontTex = 0;
    std::map<std::string, GLuint> textures;
    std::unordered_map<const Mesh*, CachedMesh> meshes;
    Targets targets;
    FrameStats stats;
    struct Shot {
        std::string path;
        int superSize;
    };
    std::vector<Shot> shots;
    std::vector<float> scratchV;
    std::vector<uint32_t> scratchI;
    std::vector<DrawItem> items;

    RendererFeed feed;

    Impl(Engine& e, RendererFeed f) : engine(e), feed(std::move(f)) {}

    GLuint texture(const std::string& name) {
        if (name.empty()) return whiteTex;
        if (name == kFontTexture) return fontTex ? fontTex : whiteTex;
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        Picture made;
        const Picture* pic = findPicture(name);  // run-time pictures before made ones
        if (!pic && makeProceduralTexture(name, made)) pic = &made;
        GLuint id = whiteTex;
        if (pic) {
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic->width, pic->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pic->rgba.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        } else {
            Log::error("unknown texture '" + name + "': drawn plain");
        }
        textures[name] = id;
        return id;
    }

    bool init() {
        skyProg = gl::buildProgram(gl::kSkyVertex, gl::kSkyFragment, "sky");
        uiProg = gl::buildProgram(gl::kUiVertex, gl::kUiFragment, "interface");
        shadowProg = gl::buildProgram(gl::kShadowVertex, gl::kShadowFragment, "shadow");
        if (!skyProg || !uiProg || !shadowProg || !useVariant(0, false)) return false;
        sky.find(skyProg);
        shadowU = {gl::uniform(shadowProg, "uModel"), gl::uniform(shadowProg, "uViewProj")};
        ui = {gl::uniform(uiProg, "uProj"), gl::uniform(uiProg, "uTex")};

        glGenVertexArrays(1, &streamVao);
        glGenBuffers(1, &streamVbo);
        glGenBuffers(1, &streamIbo);
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
        setupMeshAttribs();

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(4 * sizeof(float)));
        glGenVertexArrays(1, &skyVao);
        glBindVertexArray(0);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTex);
        glBindTexture(GL_TEXTURE_2D, whiteTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        GlyphAtlas glyphs = feed.glyphs ? feed.glyphs() : GlyphAtlas{};
        if (glyphs.pixels && glyphs.width > 0 && glyphs.height > 0) {
            glGenTextures(1, &fontTex);
            glBindTexture(GL_TEXTURE_2D, fontTex);
#ifdef __EMSCRIPTEN__
            // WebGL 2 has no swizzle: the coverage goes up as the alpha of white texels.
            std::vector<uint8_t> white(static_cast<size_t>(glyphs.width) * glyphs.height * 4, 255);
            for (size_t i = 0; i < white.size() / 4; ++i) white[i * 4 + 3] = glyphs.pixels[i];
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, glyphs.width, glyphs.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, white.data());
#else
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.width, glyphs.height, 0, GL_RED,
                         GL_UNSIGNED_BYTE, glyphs.pixels);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // Read as white with the glyph coverage as alpha, so any shader can tint it.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        ready = true;
        return true;
    }

    std::unordered_map<const Mesh*, MeshSphere> spheres;
    std::unordered_map<const Material*, Material> fadedMaterials;
    // A see-through copy of `m`, remade every frame from it, for scenery in the way.
    const Material& faded(const Material& m) {
        Material& f = fadedMaterials[&m];
        f = m;
        f.transparent = true;
        Color c = m.color();
        c.a *= kInTheWayAlpha;
        f.setColor(c);
        return f;
    }
    const MeshSphere& sphereOf(const MeshPtr& mesh) {
        if (spheres.size() > 4096) {  // meshes come and go with scenes: forget the gone
            for (auto it = spheres.begin(); it != spheres.end();)
                it = it->second.owner.expired() ? spheres.erase(it) : std::next(it);
        }
        MeshSphere& s = spheres[mesh.get()];
        if (s.owner.lock() == mesh && s.version == mesh->version() &&
            s.vertexCount == mesh->vertices.size())
            return s;
        s.owner = mesh;
        s.version = mesh->version();
        s.vertexCount = mesh->vertices.size();
        Vec3 lo = mesh->vertices.empty() ? Vec3{} : mesh->vertices[0], hi = lo;
        for (const Vec3& v : mesh->vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        s.centre = (lo + hi) * 0.5f;
        s.radius = (hi - lo).magnitude() * 0.5f;
        return s;
    }

    CachedMesh& cached(const MeshPtr& mesh) {
        CachedMesh& c = meshes[mesh.get()];
        if (c.owner.lock() != mesh) {  // new, or the address was reused by another mesh
            if (!c.vao) {
                glGenVertexArrays(1, &c.vao);
                glGenBuffers(1, &c.vbo);
                glGenBuffers(1, &c.ibo);
                glBindVertexArray(c.vao);
                glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
                setupMeshAttribs();
            }
            c.owner = mesh;
            c.version = 0;
        }
        if (c.version != mesh->version()) {
            scratchV.clear();
            scratchI.clear();
            appendVertices(*mesh, Mat4{}, Mat4{}, scratchV, scratchI);
            glBindVertexArray(c.vao);
            glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchV.size() * sizeof(float)),
                         scratchV.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchI.size() * 4),
                         scratchI.data(), GL_STATIC_DRAW);
            c.indexCount = static_cast<int>(scratchI.size());
            c.version = mesh->version();
        }
        return c;
    }

    void dropDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Binds a mesh variant (the plain one if it does not build), giving it this frame's
    // uniforms the first time it is used in the frame.
    bool useVariant(int taps, bool gloss) {
        static constexpr int kTaps[3] = {0, 1, 4};
        MeshVariant& v = variants[taps][gloss ? 1 : 0];
        if (!v.tried) {
            v.tried = true;
            v.prog = gl::buildMeshProgram(kTaps[taps], gloss);
            if (v.prog) v.locs.find(v.prog);
        }
        MeshVariant& use = v.prog ? v : variants[0][0];
        if (!use.prog) return false;
        glUseProgram(use.prog);
        mesh = use.locs;
        if (use.stamp != frameStamp) {
            use.stamp = frameStamp;
            applyFrame();
        }
        return true;
    }

    void applyFrame() {
        glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, fu.viewProj.m.data());
        glUniform1i(mesh.tex, 0);
        glUniform3f(mesh.eye, fu.eye.x, fu.eye.y, fu.eye.z);
        glUniform3f(mesh.ambient, fu.ambient.r, fu.ambient.g, fu.ambient.b);
        glUniform1i(mesh.fog, fu.fog ? 1 : 0);
        glUniform3f(mesh.fogColor, fu.fogColor.r, fu.fogColor.g, fu.fogColor.b);
        glUniform1f(mesh.fogStart, fu.fogStart);
        glUniform1f(mesh.fogEnd, fu.fogEnd);
        glUniformMatrix4fv(mesh.lightViewProj, 1, GL_FALSE, fu.lightViewProj.m.data());
        glUniform1f(mesh.shadowTexel, fu.shadowTexel);
        glUniform1f(mesh.shadowOffset, fu.shadowOffset);
        glUniform1i(mesh.shadowMap, 1);
        glUniform3f(mesh.sunDir, fu.sunDir.x, fu.sunDir.y, fu.sunDir.z);
        glUniform3f(mesh.sunColor, fu.sun.r, fu.sun.g, fu.sun.b);
        glUniform1i(mesh.pointCount, fu.points);
        glUniform3fv(mesh.pointPos, kMaxPointLights, fu.pos);
        glUniform3fv(mesh.pointColor, kMaxPointLights, fu.col);
        glUniform1fv(mesh.pointRange, kMaxPointLights, fu.range);
    }

    void setMaterial(const Material& m) {
        Color c = m.color();
        glUniform4f(mesh.color, c.r, c.g, c.b, c.a);
        glUniform2f(mesh.uvOffset, m.textureOffset.x, m.textureOffset.y);
        glUniform2f(mesh.uvScale, m.textureScale.x, m.textureScale.y);
        glUniform1i(mesh.unlit, m.unlit ? 1 : 0);
        if (mesh.gloss >= 0) glUniform1f(mesh.gloss, std::clamp(m.gloss, 0.0f, 1.0f));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture(m.texture));
    }

    void setModel(const Mat4& model, const Mat4& normal) {
        glUniformMatrix4fv(mesh.model, 1, GL_FALSE, model.m.data());
        float n3[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                       normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
        glUniformMatrix3fv(mesh.normalMat, 1, GL_FALSE, n3);
    }

    void drawStream(const std::vector<float>& v, const std::vector<uint32_t>& idx) {
        if (idx.empty()) return;
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.meshDrawCalls;
        stats.triangles += static_cast<int>(idx.size() / 3);
    }

    // The sky sits on the far plane and fills only what no opaque mesh covered, so on a
    // software rasteriser it costs nothing under the ground and the town.
    void drawSky(const Mat4& viewProj, Color horizon, Color top, Vec3 sunDir, Color sun) {
        glDepthMask(GL_FALSE);
        glUseProgram(skyProg);
        Mat4 inv = inverse(viewProj);
        glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, inv.m.data());
        glUniform3f(sky.horizon, horizon.r, horizon.g, horizon.b);
        glUniform3f(sky.top, top.r, top.g, top.b);
        glUniform3f(sky.sunDir, sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(sky.sunColor, sun.r, sun.g, sun.b);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
    }

    // One frame's batches: the items the camera sees, grouped by material and by whether
    // they cast a shadow, built into one vertex stream that every pass draws from.
    struct Batch {
        const Material* material;
        bool blended, casts, effect;
        float distance;  // farthest item, for ordering blended batches
        float extent;    // largest item, for ordering opaque batches
        std::vector<std::pair<const DrawItem*, MeshPtr>> entries;
        int first = 0, count = 0;  // its indices in the frame's stream
        std::vector<std::pair<CachedMesh*, const DrawItem*>> direct;  // large meshes
    };
    std::vector<Batch> batches;

    struct Sun {
        Vec3 dir;
        Color color;
    };

    // The first sun and the point lamps nearest the eye, into the mesh program.
    Sun setupLights(Vec3 eye, int pointLights) {
        Sun sun{Vec3{0.35f, -1.0f, 0.45f}.normalized(), Color{0.95f, 0.92f, 0.85f, 1}};
        std::vector<Light*> points;
        bool haveSun = false;
        for (Light* l : engine.findObjectsOfType<Light>()) {
            if (l->type == LightType::Directional) {
                if (!haveSun) {
                    haveSun = true;
                    sun.dir = l->transform().forward();
                    sun.color = {l->color.r * l->intensity, l->color.g * l->intensity,
                                 l->color.b * l->intensity, 1};
                }
            } else {
                points.push_back(l);
            }
        }
        std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
            return (a->transform().position() - eye).sqrMagnitude() <
                   (b->transform().position() - eye).sqrMagnitude();
        });
        int np = std::min(static_cast<int>(points.size()), pointLights);
        float *pos = fu.pos, *col = fu.col, *range = fu.range;
        std::fill(std::begin(fu.pos), std::end(fu.pos), 0.0f);
        std::fill(std::begin(fu.col), std::end(fu.col), 0.0f);
        std::fill(std::begin(fu.range), std::end(fu.range), 0.0f);
        for (int i = 0; i < np; ++i) {
            Vec3 p = points[static_cast<size_t>(i)]->transform().position();
            const Light& l = *points[static_cast<size_t>(i)];
            pos[i * 3] = p.x, pos[i * 3 + 1] = p.y, pos[i * 3 + 2] = p.z;
            col[i * 3] = l.color.r * l.intensity, col[i * 3 + 1] = l.color.g * l.intensity,
                    col[i * 3 + 2] = l.color.b * l.intensity;
            range[i] = std::max(0.01f, l.range);
        }
        fu.points = np;
        fu.sunDir = sun.dir;
        fu.sun = sun.color;
        return sun;
    }

    // What the camera can see (each mesh's bounding sphere against the frustum), then the
    // effects' meshes, grouped into batches in drawing order.
    // Scenery marked to fade that stands between the eye and `watched` is drawn see-through.
    void gather(const Frustum& frustum, Vec3 eye, Quat rot, bool standIns,
                std::optional<Vec3> watched) {
        static const Material kDefault("default", Color{0.8f, 0.8f, 0.8f, 1});
        items.clear();
        std::vector<MeshPtr> owners;
        std::vector<bool> casts;
        if (fadedMaterials.size() > 256) fadedMaterials.clear();  // copies of materials gone
        for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
            if (!r->mesh || r->mesh->vertices.empty()) continue;
            const Material* mat = r->sharedMaterial() ? r->sharedMaterial().get() : &kDefault;
            if (mat->shadowStandIn && !standIns) continue;
            Transform& t = r->transform();
            DrawItem it;
            it.mesh = r->mesh.get();
            it.material = mat;
            it.rotation = t.rotation();
            it.scale = t.lossyScale();
            it.model = Mat4::trs(t.position(), it.rotation, it.scale);
            const MeshSphere& sphere = sphereOf(r->mesh);
            float sc =
                std::max({std::fabs(it.scale.x), std::fabs(it.scale.y), std::fabs(it.scale.z)});
            float radius = sphere.radius * sc;
            if (!frustum.touches(it.model.point(sphere.centre), radius)) continue;
            if (r->fadeWhenInTheWay && watched &&
                standsBetween(r->mesh->bounds, t.position(), it.rotation, it.scale, eye, *watched))
                it.material = &faded(*it.material);
            items.push_back(it);
            owners.push_back(r->mesh);
            casts.push_back(r->castShadows && radius < kShadowExtent * 0.5f);
        }
        stats.renderers = static_cast<int>(items.size());
        size_t fromRenderers = items.size();
        collectEffectDraws(engine, eye, rot, items);

        batches.clear();
        std::map<std::tuple<const Material*, bool, bool>, size_t> index;
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawItem& it = items[i];
            bool effect = i >= fromRenderers, cast = !effect && casts[i];
            auto [pos, fresh] = index.try_emplace({it.material, cast, effect}, batches.size());
            if (fresh) {
                const Material& m = *it.material;
                batches.push_back(
                    {&m, m.transparent || m.color().a < 0.999f, cast, effect, 0, 0, {}, 0, 0, {}});
            }
            Batch& b = batches[pos->second];
            if (!b.blended && hasVertexAlpha(*it.mesh)) b.blended = true;
            Vec3 c{it.model.m[12], it.model.m[13], it.model.m[14]};
            b.distance = std::max(b.distance, (c - eye).sqrMagnitude());
            Vec3 sz = it.mesh->bounds.size;
            float sc =
                std::max({std::fabs(it.scale.x), std::fabs(it.scale.y), std::fabs(it.scale.z)});
            b.extent = std::max(b.extent, sz.magnitude() * sc);
            b.entries.push_back({&it, effect ? MeshPtr{} : owners[i]});
        }
        for (Batch& b : batches) b.casts = b.casts && !b.blended;
        // Opaque batches small to large: the ground and other huge shapes, which are mostly
        // behind everything else, come last and lose their hidden pixels to the depth test.
        // Blended batches follow far to near, the effects' after the scene's.
        std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
            if (a.blended != b.blended) return !a.blended;
            if (a.blended && a.effect != b.effect) return !a.effect;
            return a.blended ? a.distance > b.distance : a.extent < b.extent;
        });
    }

    // Every batch's small meshes into one stream, uploaded once for all the passes.
    void buildStream() {
        scratchV.clear();
        scratchI.clear();
        for (Batch& b : batches) {
            b.first = static_cast<int>(scratchI.size());
            for (const auto& [it, owner] : b.entries) {
                if (owner && it->mesh->vertices.size() > kBatchMaxVertices) {
                    // Large meshes keep their own buffers and are drawn by matrix.
                    b.direct.push_back({&cached(owner), it});
                    continue;
                }
                appendVertices(*it->mesh, it->model, normalMatrix(it->rotation, it->scale),
                               scratchV, scratchI);
            }
            b.count = static_cast<int>(scratchI.size()) - b.first;
        }
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchV.size() * sizeof(float)),
                     scratchV.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchI.size() * 4),
                     scratchI.data(), GL_STREAM_DRAW);
    }

    void drawRange(int first, int count) {
        if (count <= 0) return;
        glBindVertexArray(streamVao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4));
    }

    // A batch with the mesh program: its share of the stream, then its large meshes.
    void drawBatch(const Batch& b) {
        useVariant(frameTaps, b.material->gloss > 0);
        setMaterial(*b.material);
        if (b.count > 0) {
            setModel(Mat4{}, Mat4{});
            drawRange(b.first, b.count);
            ++stats.drawCalls;
            ++stats.meshDrawCalls;
            stats.triangles += b.count / 3;
        }
        for (const auto& [c, it] : b.direct) {
            setModel(it->model, normalMatrix(it->rotation, it->scale));
            glBindVertexArray(c->vao);
            glDrawElements(GL_TRIANGLES, c->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            ++stats.meshDrawCalls;
            stats.triangles += c->indexCount / 3;
        }
    }

    // The sun's view of what casts a shadow, as depth, over a square kShadowExtent wide
    // round the part of the view that matters most (nearer for a wide lens, further out for
    // a narrow one); returns the sun's view-projection. The square moves in whole texels
    // so shadow edges do not crawl as the camera moves.
    Mat4 shadowPass(const Camera& cam, Vec3 sunDir, int size) {
        const Transform& ct = cam.transform();
        float reach = kShadowExtent * 0.3f * 60 / std::clamp(cam.fieldOfView, 5.0f, 120.0f);
        reach = std::min(std::max(reach, kShadowExtent * 0.3f), cam.farClipPlane * 0.5f);
        Vec3 focus = ct.position() + ct.rotation() * Vec3::forward() * reach;
        Quat lr =
            Quat::lookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up());
        Vec3 x = lr * Vec3::right(), y = lr * Vec3::up();
        float texel = kShadowExtent / static_cast<float>(size);
        float cx = dot(x, focus), cy = dot(y, focus);
        focus +=
            x * (std::floor(cx / texel) * texel - cx) + y * (std::floor(cy / texel) * texel - cy);
        const float half = kShadowExtent * 0.5f, nearZ = 1, farZ = 400;
        Mat4 proj;
        proj.m = {1 / half,
                  0,
                  0,
                  0,
                  0,
                  1 / half,
                  0,
                  0,
                  0,
                  0,
                  2 / (farZ - nearZ),
                  0,
                  0,
                  0,
                  -(farZ + nearZ) / (farZ - nearZ),
                  1};
        Mat4 lightViewProj = proj * Mat4::view(focus - sunDir * 200, lr);

        glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
        glViewport(0, 0, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProg);
        glUniformMatrix4fv(shadowU.viewProj, 1, GL_FALSE, lightViewProj.m.data());
        Mat4 identity;
        for (const Batch& b : batches) {
            if (!b.casts) continue;
            if (b.count > 0) {
                glUniformMatrix4fv(shadowU.model, 1, GL_FALSE, identity.m.data());
                drawRange(b.first, b.count);
                ++stats.drawCalls;
            }
            for (const auto& [c, it] : b.direct) {
                glUniformMatrix4fv(shadowU.model, 1, GL_FALSE, it->model.m.data());
                glBindVertexArray(c->vao);
                glDrawElements(GL_TRIANGLES, c->indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        return lightViewProj;
    }

    void drawScene(Camera& cam, GLuint sceneFbo, int w, int h, const Tier& tier) {
        Transform& ct = cam.transform();
        Vec3 eye = ct.position();
        Quat rot = ct.rotation();
        float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
        float nearZ = std::max(0.01f, cam.nearClipPlane);
        float farZ = std::max(nearZ + 0.1f, cam.farClipPlane);
        Mat4 viewProj =
            Mat4::perspective(cam.fieldOfView, aspect, nearZ, farZ) * Mat4::view(eye, rot);

        RenderSettings defaults;
        const RenderSettings* rs = engine.findObjectOfType<RenderSettings>();
        if (!rs) rs = &defaults;
        Color bg = cam.backgroundColor;

        bool shadows = tier.shadowSize > 0 && shadow.ensure(tier.shadowSize);
        std::optional<Vec3> watched;
        if (Transform* subject = cam.subject.get())
            watched = subject->position() + Vec3{0, cam.subjectHeight, 0};
        gather(Frustum(viewProj), eye, rot, !shadows, watched);
        buildStream();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        Sun sun = setupLights(eye, tier.pointLights);
        Mat4 lightViewProj;
        if (shadows) {
            lightViewProj = shadowPass(cam, sun.dir, tier.shadowSize);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glViewport(0, 0, w, h);
        }

        // Opaque pass.
        ++frameStamp;
        frameTaps = shadows ? (tier.shadowTaps > 1 ? 2 : 1) : 0;
        fu.viewProj = viewProj;
        fu.lightViewProj = lightViewProj;
        fu.eye = eye;
        fu.ambient = rs->ambient;
        fu.fog = rs->fog;
        fu.fogColor = bg;
        fu.fogStart = farZ * std::clamp(rs->fogStart, 0.0f, 1.0f);
        fu.fogEnd = farZ;
        fu.shadowTexel = shadows ? 1.0f / static_cast<float>(tier.shadowSize) : 0;
        fu.shadowOffset = kShadowExtent * fu.shadowTexel;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadow.depth : 0);
        glActiveTexture(GL_TEXTURE0);
        size_t i = 0;
        for (; i < batches.size() && !batches[i].blended; ++i) drawBatch(batches[i]);

        // The sky fills what no opaque mesh covered.
        drawSky(viewProj, bg, rs->skyTop, sun.dir, sun.color);

        // Transparent pass, then the particles and other effects, far to near.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (; i < batches.size(); ++i) drawBatch(batches[i]);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);

        // Overlay pass.
        drawOutlines(viewProj, h);
        glBindVertexArray(0);
    }

    // Each highlighted object: its silhouette into the stencil, then the same meshes in
    // the flat highlight colour shifted a few pixels in eight directions, kept only
    // outside the silhouette. Drawn over everything, as highlights show through walls.
    void drawOutlines(const Mat4& viewProj, int h) {
        for (Highlighter* hl : engine.findObjectsOfType<Highlighter>()) {
            if (!hl->isOn()) continue;
            scratchV.clear();
            scratchI.clear();
            for (MeshRenderer* r : hl->getComponentsInChildren<MeshRenderer>()) {
                if (!r->isActiveAndEnabled() || !r->mesh) continue;
                Transform& t = r->transform();
                appendVertices(*r->mesh, Mat4::trs(t.position(), t.rotation(), t.lossyScale()),
                               Mat4{}, scratchV, scratchI);
            }
            if (scratchI.empty()) continue;
            for (size_t i = 6; i < scratchV.size(); i += kStride)
                std::fill_n(scratchV.begin() + static_cast<std::ptrdiff_t>(i), 4, 1.0f);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            glClear(GL_STENCIL_BUFFER_BIT);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            Material flat("outline", hl->color());
            flat.unlit = true;
            useVariant(0, false);
            setMaterial(flat);
            glUniform1i(mesh.fog, 0);
            setModel(Mat4{}, Mat4{});
            drawStream(scratchV, scratchI);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            float px = std::max(1.0f, hl->outlineWidth * static_cast<float>(h) / 720.0f);
            GLint vp[4];
            glGetIntegerv(GL_VIEWPORT, vp);
            float dx = 2 * px / static_cast<float>(std::max(1, vp[2]));
            float dy = 2 * px / static_cast<float>(std::max(1, vp[3]));
            for (int k = 0; k < 8; ++k) {
                float a = static_cast<float>(k) * kPi / 4;
                Mat4 shift;
                shift.m[12] = std::cos(a) * dx;
                shift.m[13] = std::sin(a) * dy;
                Mat4 vpShifted = shift * viewProj;
                glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, vpShifted.m.data());
                drawStream(scratchV, scratchI);
            }
            glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, viewProj.m.data());
            glDisable(GL_STENCIL_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        }
    }

    void drawUi(int w, int h) {
        if (!feed.interface) return;
        auto commands = feed.interface(w, h);
        if (commands.empty()) return;
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(uiProg);
        Mat4 proj = Mat4::ortho2d(static_cast<float>(w), static_cast<float>(h));
        glUniformMatrix4fv(ui.proj, 1, GL_FALSE, proj.m.data());
        glUniform1i(ui.tex, 0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glActiveTexture(GL_TEXTURE0);
        for (const UiDrawCommand& c : commands) {
            if (c.vertices.empty()) continue;
            if (c.texture == kFontTexture && !fontTex) continue;
            glBindTexture(GL_TEXTURE_2D, texture(c.texture));
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(c.vertices.size() * sizeof(UiVertex)),
                         c.vertices.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(c.vertices.size()));
            ++stats.drawCalls;
        }
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // Draws one whole frame into `t` at w x h window pixels.
    void drawFrame(Targets& t, int w, int h) {
        Tier tier = tierFor(engine.qualityLevel);
        int sw = std::max(1, static_cast<int>(static_cast<float>(w) * tier.renderScale));
        int sh = std::max(1, static_cast<int>(static_cast<float>(h) * tier.renderScale));
        if (tier.samples > 0) sw = w, sh = h;  // a multisample resolve cannot scale
        if (!t.ensure(w, h, sw, sh, tier.samples)) return;
        stats = {};
        glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFbo);
        glViewport(0, 0, sw, sh);
        glDisable(GL_CULL_FACE);
        Camera* cam = currentCamera();
        Color bg = cam ? cam->backgroundColor : Color{0.05f, 0.05f, 0.07f, 1};
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (cam) drawScene(*cam, t.sceneFbo, sw, sh, tier);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.frameFbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                          sw == w && sh == h ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, t.frameFbo);
        glViewport(0, 0, w, h);
        drawUi(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    bool read(const Targets& t, std::vector<uint8_t>& rgba, int& w, int& h) const {
        if (!t.frameFbo) return false;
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
                Targets big;
                FrameStats keep = stats;
                drawFrame(big, width * s.superSize, height * s.superSize);
                read(big, px, w, h);
                big.release();
                stats = keep;
            }
            // The frame buffer's alpha is not meant to be seen through.
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
            writePng(s.path, w, h, px);
        }
        shots.clear();
    }

    static Mat4 inverse(const Mat4& a) {
        const auto& m = a.m;
        Mat4 r;
        auto& inv = r.m;
        inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
                 m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
        inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
                 m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
        inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
                 m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
        inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
                  m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
        inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
                 m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
        inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
                 m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
        inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
                 m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
        inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
                  m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
        inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
                 m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
        inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
                 m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
        inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
                  m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
        inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
                  m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
        inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
                 m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
        inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
                 m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
        inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
                  m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
        inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
                  m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
        float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
        if (std::fabs(det) < 1e-12f) return Mat4{};
        for (float& v : inv) v /= det;
        return r;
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
    d.targets.release();
    d.shadow.release();
    for (auto& [m, c] : d.meshes) {
        glDeleteVertexArrays(1, &c.vao);
        glDeleteBuffers(1, &c.vbo);
        glDeleteBuffers(1, &c.ibo);
    }
    d.meshes.clear();
    for (auto& [name, id] : d.textures)
        if (id != d.whiteTex) glDeleteTextures(1, &id);
    d.textures.clear();
    GLuint tex[] = {d.whiteTex, d.fontTex};
    glDeleteTextures(2, tex);
    GLuint vaos[] = {d.streamVao, d.uiVao, d.skyVao};
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {d.streamVbo, d.streamIbo, d.uiVbo};
    glDeleteBuffers(3, bufs);
    for (auto& row : d.variants)
        for (auto& v : row) {
            glDeleteProgram(v.prog);
            v = {};
        }
    glDeleteProgram(d.skyProg);
    glDeleteProgram(d.uiProg);
    glDeleteProgram(d.shadowProg);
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
    impl_->drawFrame(impl_->targets, impl_->width, impl_->height);
    if (!impl_->shots.empty()) impl_->writeShots();
    if (impl_->engine.frameCount() % 120 == 0) impl_->dropDeadMeshes();
}

void GlRenderer::present() {
    Targets& t = impl_->targets;
    if (!t.frameFbo) return;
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
    return impl_->stats;
}

bool GlRenderer::readFrame(std::vector<uint8_t>& rgba, int& w, int& h) const {
    return impl_->read(impl_->targets, rgba, w, h);
}

}  // namespace nw
