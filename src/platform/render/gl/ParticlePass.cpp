// The effects' see-through batches (particles, trails, 3D text) after the scene's, far to
// near: each particle system is one batch of camera-facing quads built this frame. Sparks
// and flames add their light; the rest are blended over what is behind.
#include "platform/render/GlProgram.h"
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

bool ParticlePass::create() {
    program = buildProgram(kEffectVertex, kEffectFragment, "effects");
    if (!program) return false;
    viewProj = uniform(program, "uViewProj");
    uvOffset = uniform(program, "uUvOffset");
    uvScale = uniform(program, "uUvScale");
    color = uniform(program, "uColor");
    tex = uniform(program, "uTex");
    eye = uniform(program, "uEye");
    fog = uniform(program, "uFog");
    fogColor = uniform(program, "uFogColor");
    fogStart = uniform(program, "uFogStart");
    fogEnd = uniform(program, "uFogEnd");
    return true;
}

void ParticlePass::release() {
    glDeleteProgram(program);
    program = 0;
}

void ParticlePass::draw(DrawContext& c) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    bool bound = false;
    for (const Batch& b : c.batches.batches) {
        if (!b.blended || !b.effect) continue;
        glBlendFunc(GL_SRC_ALPHA, b.material->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (!b.material->unlit) {
            drawBatch(c, b);
            bound = false;
            continue;
        }
        if (!bound) {
            const FrameUniforms& f = c.programs.frame();
            glUseProgram(program);
            glUniformMatrix4fv(viewProj, 1, GL_FALSE, f.viewProj.m.data());
            glUniform1i(tex, 0);
            glUniform3f(eye, f.eye.x, f.eye.y, f.eye.z);
            glUniform1i(fog, f.fog ? 1 : 0);
            glUniform3f(fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
            glUniform1f(fogStart, f.fogStart);
            glUniform1f(fogEnd, f.fogEnd);
            bound = true;
        }
        const Material& m = *b.material;
        Color col = m.color();
        glUniform4f(color, col.r, col.g, col.b, col.a);
        glUniform2f(uvOffset, m.textureOffset.x, m.textureOffset.y);
        glUniform2f(uvScale, m.textureScale.x, m.textureScale.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, c.textures.get(m.texture));
        drawBatchGeometry(c, b);
        // Counted as the mesh draws they were.
        c.stats.meshDrawCalls += b.count > 0 ? 1 : 0;
        c.stats.triangles += b.count / 3;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace nw::gl
