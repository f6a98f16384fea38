// The scene's see-through batches (glass, faded scenery, skid marks), far to near over the
// opaque ones, tested against their depth but not writing it.
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

void drawTransparent(DrawContext& c) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Batch& b : c.batches.batches) {
        if (!b.blended || b.effect) continue;
        glBlendFunc(GL_SRC_ALPHA, b.material->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        drawBatch(c, b);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace nw::gl
