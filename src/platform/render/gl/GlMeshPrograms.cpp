// Mesh program variants and the uniforms they share.
#include "platform/render/gl/GlMeshPrograms.h"

#include <algorithm>

#include "platform/render/GlProgram.h"

namespace nw::gl {

// Builds mesh programs on demand, one for each mix of shadow taps, gloss and lamps, and keeps
// their uniforms current. beginFrame stores the frame's values and raises a stamp; use binds a
// variant and sends it those values if it has not yet seen that stamp. setMaterial and setViewProj
// then write to whichever program use bound last, so the order is create, beginFrame, use, then
// those two.
void MeshLocs::find(GLuint p) {
    // A name the linked program does not use gives -1, and GL silently ignores uploads to that
    // location, so variants can share one set of fields.
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    viewProj = u("uViewProj");
    uvOffset = u("uUvOffset"), uvScale = u("uUvScale"), color = u("uColor");
    tex = u("uTex"), unlit = u("uUnlit"), gloss = u("uGloss");
    sunDir = u("uSunDir"), sunColor = u("uSunColor"), ambient = u("uAmbient");
    pointCount = u("uPointCount"), pointPos = u("uPointPos"), pointColor = u("uPointColor");
    pointRange = u("uPointRange"), eye = u("uEye");
    spotCount = u("uSpotCount"), spotPos = u("uSpotPos"), spotDir = u("uSpotDir");
    spotColor = u("uSpotColor"), spotRange = u("uSpotRange"), spotCone = u("uSpotCone");
    fog = u("uFog"), fogColor = u("uFogColor"), fogStart = u("uFogStart"), fogEnd = u("uFogEnd");
    lightViewProj = u("uLightViewProj"), shadowOffset = u("uShadowOffset");
    shadowMap = u("uShadowMap"), shadows = u("uShadows"), shadowTexel = u("uShadowTexel");
}

namespace {
// Rounds down to a supported count: 0 or less gives index 0, 1 to 3 give 1, and 4 or more give 2.
// The order must match kTaps.
int tapsIndex(int shadowTaps) {
    return shadowTaps >= 4 ? 2 : shadowTaps >= 1 ? 1 : 0;
}
}  // namespace

MeshPrograms::Variant& MeshPrograms::variant(int taps, bool gloss, bool lamps) {
    static constexpr int kTaps[3] = {0, 1, 4};
    Variant& v = variants_[taps][gloss ? 1 : 0][lamps ? 1 : 0];
    // Marked before building, so a variant that fails keeps prog 0 and is not built again on each
    // draw.
    if (!v.tried) {
        v.tried = true;
        v.prog = buildMeshProgram(kTaps[taps], gloss, lamps);
        if (v.prog) v.locs.find(v.prog);
    }
    return v;
}

// Builds just the variant without gloss or lamps, and its success decides the result; the others
// wait until use first asks for them.
bool MeshPrograms::create(int shadowTaps) {
    return variant(tapsIndex(shadowTaps), false, false).prog != 0;
}

void MeshPrograms::release() {
    for (auto& byTaps : variants_)
        for (auto& byGloss : byTaps)
            for (auto& v : byGloss) {
                // GL ignores program 0, so variants that were never built need no check. Resetting
                // each one also forgets that it was tried, so it can be built again.
                glDeleteProgram(v.prog);
                v = {};
            }
}

void MeshPrograms::beginFrame(const FrameUniforms& frame, int shadowTaps) {
    frame_ = frame;
    // Makes the uniforms of all variants stale at once without touching any program.
    ++stamp_;
    taps_ = tapsIndex(shadowTaps);
    lamps_ = frame.lights.points > 0 || frame.lights.spots > 0;
}

void MeshPrograms::use(bool gloss) {
    Variant& v = variant(taps_, gloss, lamps_);
    // A variant that could not be built falls back to the plain one, so the mesh is still drawn.
    Variant& chosen = v.prog ? v : plain();
    glUseProgram(chosen.prog);
    bound_ = &chosen.locs;
    // Uniform values stay with their program, so one upload per program and frame is enough
    // however often batches switch between them.
    if (chosen.stamp != stamp_) {
        chosen.stamp = stamp_;
        apply(chosen.locs);
    }
}

void MeshPrograms::apply(const MeshLocs& l) {
    const FrameUniforms& f = frame_;
    glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, f.viewProj.m.data());
    glUniform1i(l.tex, 0);
    glUniform3f(l.eye, f.eye.x, f.eye.y, f.eye.z);
    glUniform3f(l.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform1i(l.fog, f.fog ? 1 : 0);
    glUniform3f(l.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1f(l.fogStart, f.fogStart);
    glUniform1f(l.fogEnd, f.fogEnd);
    glUniformMatrix4fv(l.lightViewProj, 1, GL_FALSE, f.lightViewProj.m.data());
    glUniform1f(l.shadowTexel, f.shadowTexel);
    glUniform1f(l.shadowOffset, f.shadowOffset);
    // Unit 1 keeps the shadow map clear of unit 0, where setMaterial binds the material's texture.
    glUniform1i(l.shadowMap, 1);
    const FrameLights& li = f.lights;
    glUniform3f(l.sunDir, li.sunDir.x, li.sunDir.y, li.sunDir.z);
    glUniform3f(l.sunColor, li.sun.r, li.sun.g, li.sun.b);
    glUniform1i(l.pointCount, li.points);
    // The arrays go up at full length whatever the count, so each must hold the maximum number of
    // entries.
    glUniform3fv(l.pointPos, kMaxPointLights, li.pointPos);
    glUniform3fv(l.pointColor, kMaxPointLights, li.pointColor);
    glUniform1fv(l.pointRange, kMaxPointLights, li.pointRange);
    glUniform1i(l.spotCount, li.spots);
    glUniform3fv(l.spotPos, kMaxSpotLights, li.spotPos);
    glUniform3fv(l.spotDir, kMaxSpotLights, li.spotDir);
    glUniform3fv(l.spotColor, kMaxSpotLights, li.spotColor);
    glUniform1fv(l.spotRange, kMaxSpotLights, li.spotRange);
    glUniform2fv(l.spotCone, kMaxSpotLights, li.spotCone);
}

void MeshPrograms::setMaterial(const Material& m, GLuint texture) {
    // Null or out of date unless use has run, as only use sets it here.
    const MeshLocs& l = *bound_;
    Color c = m.color();
    glUniform4f(l.color, c.r, c.g, c.b, c.a);
    glUniform2f(l.uvOffset, m.textureOffset.x, m.textureOffset.y);
    glUniform2f(l.uvScale, m.textureScale.x, m.textureScale.y);
    glUniform1i(l.unlit, m.unlit ? 1 : 0);
    if (l.gloss >= 0) glUniform1f(l.gloss, std::clamp(m.gloss, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Changes the bound program alone. Calling use again in the same frame does not bring the frame's
// matrix back, since the stamp still matches.
void MeshPrograms::setViewProj(const Mat4& viewProj) {
    glUniformMatrix4fv(bound_->viewProj, 1, GL_FALSE, viewProj.m.data());
}

}  // namespace nw::gl
