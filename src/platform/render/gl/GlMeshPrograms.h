// The mesh program's variants (shadow taps 0, 1 or 4; without or with the gloss highlight;
// without or with lamps and spots, so a frame with none pays nothing for them),
// built when first asked for, with their uniform locations looked up once; and what every
// variant is given once a frame: the camera, the lights, the fog and the shadow map.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>

#include "platform/math/Math.h"
#include "platform/render/FrameLights.h"
#include "platform/render/Mat4.h"
#include "platform/render/Material.h"

namespace nw::gl {

struct MeshLocs {
    GLint viewProj, uvOffset, uvScale, color, tex, unlit, gloss;
    GLint sunDir, sunColor, ambient, pointCount, pointPos, pointColor, pointRange, eye;
    GLint spotCount, spotPos, spotDir, spotColor, spotRange, spotCone;
    GLint fog, fogColor, fogStart, fogEnd;
    GLint lightViewProj, shadowOffset, shadowMap, shadows, shadowTexel;
    void find(GLuint program);
};

struct FrameUniforms {
    Mat4 viewProj, lightViewProj;
    Vec3 eye;
    Color ambient, fogColor;
    bool fog = false;
    float fogStart = 0, fogEnd = 1, shadowTexel = 0, shadowOffset = 0;
    FrameLights lights;
};

class MeshPrograms {
public:
    // Builds the variant a frame with `shadowTaps` starts with (each variant costs the
    // driver's compiler memory, so no other is built before it is used); false (logged) if
    // it does not build.
    bool create(int shadowTaps);
    void release();
    // A new frame: every variant takes `frame` when it is first used in it.
    void beginFrame(const FrameUniforms& frame, int shadowTaps);
    // Binds the frame's variant for a material with or without gloss (the plain one if that
    // does not build).
    void use(bool gloss);
    // The bound variant's locations.
    const MeshLocs& locs() const { return *bound_; }
    void setMaterial(const Material& m, GLuint texture);
    // The bound variant's view-projection, for a pass that shifts it (the outlines).
    void setViewProj(const Mat4& viewProj);
    bool frameFog() const { return frame_.fog; }
    const FrameUniforms& frame() const { return frame_; }

private:
    struct Variant {
        GLuint prog = 0;
        MeshLocs locs{};
        uint64_t stamp = 0;  // the frame whose uniforms it holds
        bool tried = false;
    };
    void apply(const MeshLocs& l);
    Variant variants_[3][2][2];
    Variant& variant(int taps, bool gloss, bool lamps);
    Variant& plain() { return variant(0, false, false); }
    const MeshLocs* bound_ = &variants_[0][0][0].locs;
    FrameUniforms frame_;
    uint64_t stamp_ = 0;
    int taps_ = 0;  // the variants' first index for this frame
    bool lamps_ = false;
};

}  // namespace nw::gl
