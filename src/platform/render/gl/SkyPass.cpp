// The sky: a gradient from the horizon (the camera's background colour) up to the top
// colour, with the sun's disc and glow, drawn behind the opaque meshes.
#include "platform/render/GlProgram.h"
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {
namespace {

// Inverts the view-projection matrix on the CPU and hands it to the sky shader with the colours
// and the sun, then draws a single triangle that has no vertex buffer. The inverse is built from
// cofactors: each entry of the result is a signed 3x3 determinant of the source, and all are
// divided by the full determinant at the end. create has to succeed before draw. draw switches
// depth writes off and back on, but takes the depth test and its comparison as the caller left
// them.
Mat4 inverse(const Mat4& a) {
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
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along one line of the source, reusing four cofactors already in inv, so it must run
    // before the division. With 2, 1, 1, 1 on the diagonal, inv[0] is 1 and det is 2 * 1 = 2;
    // dividing then makes inv[0] 0.5 and inv[5] 2 / 2 = 1.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A matrix this close to singular gives a default Mat4 instead of infinities or NaNs from the
    // division.
    if (std::fabs(det) < 1e-12f) return Mat4{};
    for (float& v : inv) v /= det;
    return r;
}

}  // namespace

bool SkyPass::create() {
    program = buildProgram(kSkyVertex, kSkyFragment, "sky");
    if (!program) return false;
    invViewProj = uniform(program, "uInvViewProj");
    horizon = uniform(program, "uHorizon");
    top = uniform(program, "uTop");
    sunDir = uniform(program, "uSunDir");
    sunColor = uniform(program, "uSunColor");
    // Stays without attributes or a buffer; it exists because a core profile refuses to draw with
    // no vertex array bound.
    glGenVertexArrays(1, &vao);
    return true;
}

void SkyPass::release() {
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    program = vao = 0;
}

// The sky sits on the far plane and fills only what no opaque mesh covered, so on a
// software rasteriser it costs nothing under the ground and the town.
void SkyPass::draw(DrawContext& c, const Mat4& viewProj, Color h, Color t, Vec3 dir, Color sun) {
    glDepthMask(GL_FALSE);
    glUseProgram(program);
    // Recomputed on each draw, as the matrix follows the camera.
    Mat4 inv = inverse(viewProj);
    glUniformMatrix4fv(invViewProj, 1, GL_FALSE, inv.m.data());
    glUniform3f(horizon, h.r, h.g, h.b);
    glUniform3f(top, t.r, t.g, t.b);
    glUniform3f(sunDir, dir.x, dir.y, dir.z);
    glUniform3f(sunColor, sun.r, sun.g, sun.b);
    glBindVertexArray(vao);
    // No attribute is fed in, so the vertex shader has to make the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++c.stats.drawCalls;
    // The mask also governs glClear, so leaving it off would stop later depth clears as well as
    // depth writes.
    glDepthMask(GL_TRUE);
}

}  // namespace nw::gl
