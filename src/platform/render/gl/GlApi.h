// The GL entry points: epoxy's loader for OpenGL 3.3 core on the desktop, the browser's
// WebGL 2 (OpenGL ES 3.0) in the web build.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
