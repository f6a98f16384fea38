// The frame's render targets: the scene buffer (at the tier's scale and samples, with the
// stencil the outlines use), the window-size frame buffer the interface is drawn on, and
// the depth texture the sun's view is drawn into.
#pragma once

#include "platform/render/gl/GlApi.h"

namespace nw::gl {

struct SceneTargets {
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint frameFbo = 0, frameColor = 0;
    int sceneW = 0, sceneH = 0, frameW = 0, frameH = 0, samples = 0;

    // Frame fw x fh, scene sw x sh with `s` samples; false (logged) if incomplete.
    bool ensure(int fw, int fh, int sw, int sh, int s);
    void release();
};

struct ShadowTarget {
    GLuint fbo = 0, depth = 0;
    int size = 0;

    // A square depth map `s` texels a side, compared and filtered in hardware; false
    // (logged once) if the driver cannot give one.
    bool ensure(int s);
    void release();
};

}  // namespace nw::gl
