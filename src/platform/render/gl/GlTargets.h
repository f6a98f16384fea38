// The frame's render targets: the scene buffer (at the tier's scale and samples, with the
// stencil the outlines use), the window-size frame the interface is drawn on (a buffer of
// its own, or the window's when the scene needs no resolving into one of its own), and the
// depth texture the sun's view is drawn into.
#pragma once

#include "platform/render/gl/GlApi.h"

namespace nw::gl {

struct SceneTargets {
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint frameFbo = 0, frameColor = 0;
    int sceneW = 0, sceneH = 0, frameW = 0, frameH = 0, samples = 0;
    int generation = 0;     // counts the times they were made anew (their pixels lost)
    bool inWindow = false;  // the frame is the window's own buffer (frameFbo 0)

    // Frame fw x fh (the window's buffer when `inWindow`), scene sw x sh with `s` samples;
    // false (logged) if incomplete.
    bool ensure(int fw, int fh, int sw, int sh, int s, bool inWindow);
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
