// The renderer's shaders: lit meshes with sun (shadowed), ambient, point lamps, spots, a highlight
// on glossy surfaces and fog; depth from the sun; the sky gradient with its sun; the
// interface. GLSL 3.30 core.
#include "platform/render/GlProgram.h"

#include "platform/render/gl/GlApi.h"

#include <string>

#include "platform/core/Log.h"

namespace nw::gl {

// A matrix attribute takes one location per column, so aModel fills 4 to 6 and 7, and aNormalMat 8
// to 10; a new attribute must start at 11. The tiny vector added to the normal keeps normalize
// from dividing by zero when a mesh has a zero normal. SHADOW_TAPS is defined by buildMeshProgram,
// so this source is not meant for buildProgram directly.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
// The pose: per instance, or one constant value for a plain draw.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMat;
uniform mat4 uViewProj;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = aNormalMat * aNormal;
    vColor = aColor;
    vUv = aUv * uUvScale + uUvOffset;
#if SHADOW_TAPS > 0
    // Looked up a little off the surface, along its normal, so it does not shadow itself.
    vShadow = uLightViewProj * vec4(w.xyz + normalize(vNormal + vec3(1e-6)) * uShadowOffset, 1.0);
#endif
    gl_Position = uViewProj * w;
}
)";

// The array sizes 8 and 4 must match kMaxPointLights and kMaxSpotLights. Points outside the shadow
// map count as fully sunlit, so shadows end at its border instead of darkening the land beyond.
// Lamps fade with the square of the remaining range (a quarter at half range), spots linearly (a
// half). The square root lifts glancing light: 0.04 becomes 0.2. Shine is added after the
// multiplication by light, so the base colour does not tint it; its exponent runs from 16 to 96,
// so gloss 0.5 gives 56.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uUnlit;
uniform float uGloss;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform int uSpotCount;
uniform vec3 uSpotPos[4];
uniform vec3 uSpotDir[4];
uniform vec3 uSpotColor[4];
uniform float uSpotRange[4];
uniform vec2 uSpotCone[4];
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 outColor;
// How much of the sun reaches this point: filtered taps of the shadow map (each a 2x2
// blend), four of them unless the tier asks for one, so the edges are soft.
float sunlight() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    return texture(uShadowMap, p);
#else
    float d = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z))
            + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z))
            + texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z))
            + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
    return s * 0.25;
#endif
#endif
}
void main() {
    vec4 base = uColor * vColor * texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uEye - vWorld);
        float sun = sunlight();
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0) * sun;
#if LAMPS
        // Even run no times, a loop over the lamps costs a software rasteriser dear on
        // every pixel: a frame without lamps or spots is drawn without these loops.
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i] - vWorld;
            float dist = length(d);
            float att = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
        for (int i = 0; i < uSpotCount; ++i) {  // headlights: a cone with a soft edge
            vec3 d = uSpotPos[i] - vWorld;
            float dist = length(d);
            vec3 l = d / max(dist, 1e-4);
            float att = clamp(1.0 - dist / uSpotRange[i], 0.0, 1.0);
            float cone = smoothstep(uSpotCone[i].x, uSpotCone[i].y, dot(-l, uSpotDir[i]));
            // Headlights meet the road at a glancing angle: the square root keeps the pool
            // of light ahead from fading to nothing.
            light += uSpotColor[i] * att * cone * sqrt(max(dot(n, l), 0.0));
        }
#endif
        c *= light;
#if GLOSS
        {  // a highlight of the sun on paint and glass
            vec3 h = normalize(toEye - uSunDir);
            float shine = pow(max(dot(n, h), 0.0), mix(16.0, 96.0, uGloss));
            // And a little of the sky in glancing surfaces.
            float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
            c += uSunColor * shine * uGloss * sun + uFogColor * rim * uGloss * 0.35;
        }
#endif
    }
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    outColor = vec4(c, base.a);
}
)";

// Effects (particles, trails, 3D text): unlit, already in world space, fogged as meshes are;
// none of the lit program's work is paid for their many overlapping pixels.
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vWorld = aPos;
    vColor = aColor;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The fog sum is the same as in kMeshFragment and has to change along with it, or effects would
// stand out from the scenery around them. With a start of 50 and an end of 150, a point 100 away
// is half fog. Alpha is left alone, so a faint particle stays faint in fog.
const char* const kEffectFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 outColor;
void main() {
    vec4 base = uColor * vColor * texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    outColor = vec4(c, base.a);
}
)";

// Depth only, from the sun.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
}
)";

// No colour is written; the depth that rasterising produces is the whole result.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle with corners (-1,-1), (3,-1) and (-1,3) covers the screen. The corners come from
// gl_VertexID, so a draw of three vertices needs no vertex data. Depth comes out as exactly 1, so
// over a buffer cleared to 1 the depth test has to accept equal values, or no sky would show.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    // The way from the near plane to the far one: linear across the screen (both planes
    // stand square to the view), so it is worked out at the corners, not for each pixel.
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn where nothing else is
}
)";

// The top colour is reached at dir.y = 0.4, and below the horizon the colour darkens to 80 percent
// by dir.y = -1/3. uSunDir is the way the light travels, hence the minus sign. The disc is full
// within about 1.4 degrees of the sun's centre and gone by about 2; the glow at s = 0.9 adds about
// 7 percent of the sun's colour.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uHorizon;
uniform vec3 uTop;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    vec3 dir = normalize(vDir);
    float t = clamp(dir.y * 2.5, 0.0, 1.0);
    vec3 c = mix(uHorizon, uTop, t);
    if (dir.y < 0.0) c = uHorizon * mix(1.0, 0.8, clamp(-dir.y * 3.0, 0.0, 1.0));
    // The sun: a disc with a wide glow round it.
    float s = max(dot(dir, -uSunDir), 0.0);
    float s4 = s * s * s * s;  // s to the 12th, without pow's exp and log
    c += uSunColor * (smoothstep(0.9994, 0.9997, s) * 1.5 + s4 * s4 * s4 * 0.25);
    outColor = vec4(c, 1.0);
}
)";

// Here location 1 is the texture coordinate and 2 the colour, unlike the mesh programs (normal at
// 1, coordinate at 3), so the two kinds of vertex buffer cannot share one attribute setup.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The texture always multiplies the colour, so a shape meant to be plain needs white texels bound.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTex, vUv);
}
)";

// The sources are GLSL 3.30 core; each target's prelude takes the place of their version
// line. WebGL 2 speaks GLSL ES 3.00, the same language but for the precisions it asks for.
#ifdef __EMSCRIPTEN__
const char* const kPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
// Has to end in a newline, because compile() joins the rest of the source straight onto it.
const char* const kPrelude = "#version 330 core\n";
#endif

// Returns the shader, which the caller must delete, or 0 after logging the error; GL never uses 0
// as a shader's name.
static unsigned compile(GLenum kind, const char* source, const char* name) {
    std::string text = source;
    // Swaps only the first line, so defines placed after it survive. GLSL wants #version ahead of
    // everything but comments and blanks, which is why the prelude goes in front and is not added
    // further down.
    if (text.rfind("#version", 0) == 0) text = kPrelude + text.substr(text.find('\n') + 1);
    // Points into `text`, which must not change before glShaderSource has copied it.
    const char* src = text.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        // A log longer than the buffer is cut short but still ends in a null, so it can be joined
        // to the message.
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log::error(std::string("shader ") + name + " did not compile: " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Each set of options gives a program of its own, which the caller owns. In the fragment shader 0
// taps means no shadow lookup, 1 a single tap, and any other value the four-tap version.
unsigned buildMeshProgram(int shadowTaps, bool gloss, bool lamps) {
    // The options as defines after the version line: a software rasteriser runs the code
    // of a branch it could skip, so what a tier or a material does not use is left out.
    std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define GLOSS " +
                          (gloss ? "1" : "0") + "\n#define LAMPS " + (lamps ? "1" : "0") + "\n";
    // Inserted after the first line so that #version stays on top and compile() can still find and
    // replace it. The shaders test with #if, not #ifdef, so an unused option is written out as 0:
    // four taps with gloss and no lamps gives SHADOW_TAPS 4, GLOSS 1, LAMPS 0.
    auto withDefines = [&](const char* src) {
        std::string s = src;
        size_t line = s.find('\n') + 1;
        return s.insert(line, defines);
    };
    std::string vs = withDefines(kMeshVertex), fs = withDefines(kMeshFragment);
    // Tells the variants apart in the log, for example "mesh (shadow taps 4, gloss, lamps)".
    std::string name = "mesh (shadow taps " + std::to_string(shadowTaps) +
                       (gloss ? ", gloss" : "") + (lamps ? ", lamps)" : ")");
    return buildProgram(vs.c_str(), fs.c_str(), name.c_str());
}

unsigned buildProgram(const char* vs, const char* fs, const char* name) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint v = compile(GL_VERTEX_SHADER, vs, name), f = compile(GL_FRAGMENT_SHADER, fs, name);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it once the program lets go of
    // it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Stages that compile alone can still fail together, for example when an input of the fragment
    // shader has no matching output in the vertex shader.
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Log::error(std::string("shader ") + name + " did not link: " + buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 for a name the linked program does not use, such as the lamp arrays in a variant built
// without lamps. GL ignores values set at location -1, so one piece of setup code can serve all
// variants.
int uniform(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

}  // namespace nw::gl
