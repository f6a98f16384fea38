// Outlines: each one's meshes (its object's and its children's) into the stencil, then the
// same meshes in the flat outline colour shifted a few pixels in eight directions, kept only
// outside the silhouette. Drawn over everything, as highlights show through walls.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

// Draws each outline in turn: its active meshes are baked into world space, marked in the stencil,
// then drawn eight more times, shifted, where the mark is absent. It needs a bound frame buffer
// with a stencil, and draws unlit with fog off. After each one drawn, depth testing and writing
// are on, the stencil test is off, and the frame's view-projection and fog are set again for later
// draws.
void OutlinePass::draw(DrawContext& c, const std::vector<Outline*>& outlines, const Mat4& viewProj,
                       int height) {
    for (Outline* o : outlines) {
        vertices.clear();
        indices.clear();
        for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>()) {
            if (!r->isActiveAndEnabled() || !r->mesh) continue;
            Transform& t = r->transform();
            appendVertices(*r->mesh, Mat4::trs(t.position(), t.rotation(), t.lossyScale()), Mat4{},
                           vertices, indices);
        }
        if (indices.empty()) continue;
        // Colour is floats 6 to 9 of the first vertex, 18 to 21 of the second.
        for (size_t i = 6; i < vertices.size();
             i += kStride)  // white: the colour is the material's
            std::fill_n(vertices.begin() + static_cast<std::ptrdiff_t>(i), 4, 1.0f);
        stream.upload(vertices, indices);
        auto drawOnce = [&] {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                           nullptr);
            ++c.stats.drawCalls;
            ++c.stats.meshDrawCalls;
            c.stats.triangles += static_cast<int>(indices.size() / 3);
        };
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        // Cleared for each outline, or an earlier silhouette would cut gaps in this one.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        Material flat("outline", o->color);
        flat.unlit = true;
        c.programs.use(false);
        c.programs.setMaterial(flat, c.textures.get(""));
        glUniform1i(c.programs.locs().fog, 0);
        setConstantPose(Mat4{}, Mat4{});
        glBindVertexArray(stream.vao);
        drawOnce();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Passes only outside the mark, which stays unchanged for all eight copies.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // The width is in pixels at a height of 720: 3 becomes 4.5 at 1080, and the result is at
        // least 1.
        float px = std::max(1.0f, o->width * static_cast<float>(height) / 720.0f);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        // Clip space is 2 across: 4.5 pixels of a 1920 viewport are 9 / 1920, about 0.0047.
        float dx = 2 * px / static_cast<float>(std::max(1, vp[2]));
        float dy = 2 * px / static_cast<float>(std::max(1, vp[3]));
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(k) * kPi / 4;
            Mat4 shift;
            shift.m[12] = std::cos(a) * dx;
            shift.m[13] = std::sin(a) * dy;
            // Shifting after the projection adds dx times w, which the divide by w cancels, so the
            // outline is as wide far away as near.
            c.programs.setViewProj(shift * viewProj);
            drawOnce();
        }
        c.programs.setViewProj(viewProj);
        glUniform1i(c.programs.locs().fog, c.programs.frameFog() ? 1 : 0);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace nw::gl
