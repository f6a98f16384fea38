// The sun's shadow map: depth of what casts, seen from the sun over a square `extent` metres
// wide round the part of the view that matters most (nearer for a wide lens, further out
// for a narrow one). The square moves in whole texels so shadow edges do not crawl as the
// camera moves.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

bool ShadowPass::create() {
    program = buildProgram(kShadowVertex, kShadowFragment, "shadow");
    viewProj = uniform(program, "uViewProj");
    return program != 0;
}

void ShadowPass::release() {
    target.release();
    glDeleteProgram(program);
    program = 0;
}

Mat4 ShadowPass::draw(DrawContext& c, const Camera& cam, Vec3 sunDir, int size, float extent) {
    const Transform& ct = cam.transform();
    float reach = extent * 0.3f * 60 / std::clamp(cam.fieldOfView, 5.0f, 120.0f);
    reach = std::min(std::max(reach, extent * 0.3f), cam.farClipPlane * 0.5f);
    Vec3 focus = ct.position() + ct.rotation() * Vec3::forward() * reach;
    Quat lr =
        Quat::lookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    Vec3 x = lr * Vec3::right(), y = lr * Vec3::up();
    float texel = extent / static_cast<float>(size);
    float cx = dot(x, focus), cy = dot(y, focus);
    focus += x * (std::floor(cx / texel) * texel - cx) + y * (std::floor(cy / texel) * texel - cy);
    const float half = extent * 0.5f, nearZ = 1, farZ = 400;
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

    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(program);
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, lightViewProj.m.data());
    for (const Batch& b : c.batches.batches)
        if (b.casts) drawBatchGeometry(c, b);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProj;
}

}  // namespace nw::gl
