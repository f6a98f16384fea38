// Shader programs of the renderer (GL names as plain integers so this header stays free of
// GL). A current GL context is needed for every call.
#pragma once

namespace nw::gl {

// 0 (and an error log line with the compiler's message) if it does not build.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const char* name);
int uniform(unsigned program, const char* name);
// The mesh program with the sun's shadow looked up in 0, 1 or 4 taps, with or without the
// highlight on glossy materials, and with or without lamps and spots (lit only where a frame
// has any).
unsigned buildMeshProgram(int shadowTaps, bool gloss, bool lamps);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace nw::gl
