// The opaque batches, small to large as gathered, writing depth: what is hidden behind the
// first of them is skipped by the depth test.
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

void drawOpaque(DrawContext& c) {
    for (const Batch& b : c.batches.batches)
        if (!b.blended) drawBatch(c, b);
}

}  // namespace nw::gl
