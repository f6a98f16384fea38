// The effects' see-through batches (particles, trails, 3D text) after the scene's, far to
// near: each particle system is one batch of camera-facing quads built this frame. Sparks
// and flames add their light; the rest are blended over what is behind.
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

void drawParticles(DrawContext& c) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Batch& b : c.batches.batches) {
        if (!b.blended || !b.effect) continue;
        glBlendFunc(GL_SRC_ALPHA, b.material->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        drawBatch(c, b);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace nw::gl
