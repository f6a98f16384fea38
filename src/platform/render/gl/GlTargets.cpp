// Frame buffers for the scene, the frame and the sun's shadow map.
#include "platform/render/gl/GlTargets.h"

#include <string>

#include "platform/core/Log.h"

namespace nw::gl {

// Builds render targets and makes them anew when their size or settings change. SceneTargets has a
// scene buffer with colour, depth and stencil and, unless the frame is the window's, a
// single-sampled colour buffer at frame size; ShadowTarget has one depth texture. Each ensure()
// releases the old objects before it stores the new sizes, because release() zeroes those too.
// Building changes the frame buffer binding, so a caller must bind its target afterwards.
void SceneTargets::release() {
    GLuint fbos[] = {sceneFbo, frameFbo};
    GLuint rbos[] = {sceneColor, sceneDepth, frameColor};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbos);
    // The count outlives the reset: after 3 builds a release keeps 3 and the next build is 4, so
    // contents from an older build can be told apart.
    int made = generation;
    *this = {};
    generation = made;
}

bool SceneTargets::ensure(int fw, int fh, int sw, int sh, int s, bool window) {
    if (fw == frameW && fh == frameH && sw == sceneW && sh == sceneH && s == samples &&
        window == inWindow)
        return true;
    release();
    ++generation;
    frameW = fw, frameH = fh, sceneW = sw, sceneH = sh, samples = s, inWindow = window;
    glGenFramebuffers(1, &sceneFbo);
    glGenRenderbuffers(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    // Colour and depth must have the same sample count, or the frame buffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, sw, sh);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    // Stencil for the outline highlights.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, sw, sh);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // frameFbo stays 0 on this path, and only the scene buffer is made.
    if (window) {
        if (!ok)
            Log::error("frame buffers incomplete at " + std::to_string(sw) + "x" +
                       std::to_string(sh));
        return ok;
    }
    glGenFramebuffers(1, &frameFbo);
    glGenRenderbuffers(1, &frameColor);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fw, fh);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok)
        Log::error("frame buffers incomplete at " + std::to_string(fw) + "x" + std::to_string(fh));
    return ok;
}

void ShadowTarget::release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &depth);
    *this = {};
}

bool ShadowTarget::ensure(int s) {
    // The same size repeats the earlier outcome: after a failure, or for size 0 on a new target,
    // fbo is 0 and the answer is false.
    if (s == size) return fbo != 0;
    release();
    size = s;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    // 16 bits over the sun's 400 m of depth are steps of 6 mm, finer than the offset the casters
    // are drawn with, at half the memory of 24 (and a type OpenGL ES takes too).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, s, s, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Compared in hardware and filtered: each tap is already a 2x2 blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now gives the result of comparing a reference depth with the stored one, passing
    // where the reference is less or equal, rather than the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // With no colour attachment, drawing and reading colour are turned off for this frame buffer.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        Log::error("shadow map incomplete at " + std::to_string(s) + ": drawn without shadows");
        release();
        // Put back after release() has zeroed it; a different size still gets a fresh try.
        size = s;  // do not try again every frame
    }
    return ok;
}

}  // namespace nw::gl
