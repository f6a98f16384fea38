// Texture uploads: mipmapped and repeating for surfaces, the glyph atlas as white with
// coverage for alpha, again whenever text has added glyphs to it.
#include "platform/render/gl/GlTextures.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PictureRegistry.h"
#include "platform/render/ProceduralTextures.h"

namespace nw::gl {
namespace {

void surfaceSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The picture and its mipmaps, each level the mean of 2x2 texels of the one above (edge
// texels repeated on odd sides). Built here rather than by glGenerateMipmap: a software
// rasteriser draws those with shaders it compiles at the first call, a tenth of a second
// of the start.
void uploadWithMipmaps(const Picture& pic) {
    std::vector<uint8_t> level = pic.rgba, next;
    int w = pic.width, h = pic.height;
    if (w <= 0 || h <= 0 || level.size() < static_cast<size_t>(w) * h * 4) return;
    for (int lod = 0;; ++lod) {
        glTexImage2D(GL_TEXTURE_2D, lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        if (w == 1 && h == 1) break;
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        next.assign(static_cast<size_t>(nw) * nh * 4, 0);
        auto at = [&](int x, int y, int c) {
            x = std::min(x, w - 1);
            y = std::min(y, h - 1);
            return static_cast<int>(level[(static_cast<size_t>(y) * w + x) * 4 + c]);
        };
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                    at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                    next[(static_cast<size_t>(y) * nw + x) * 4 + c] =
                        static_cast<uint8_t>((sum + 2) / 4);
                }
        level.swap(next);
        w = nw;
        h = nh;
    }
}

}  // namespace

void TextureCache::create(std::function<GlyphAtlas()> glyphs) {
    glyphs_ = std::move(glyphs);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Sampled as the surfaces' textures are (a 1x1 picture is its own last mipmap): a
    // software rasteriser builds a shader for each way of sampling it meets, so one way
    // saves it the compile and the memory.
    surfaceSampling();
    font();
}

GLuint TextureCache::font() {
    const GlyphAtlas glyphs = glyphs_ ? glyphs_() : GlyphAtlas{};
    if (!glyphs.pixels || glyphs.width <= 0 || glyphs.height <= 0) return font_;
    if (font_ && glyphs.version == fontVersion_) return font_;
    if (!font_) {
        glGenTextures(1, &font_);
        glBindTexture(GL_TEXTURE_2D, font_);
#ifndef __EMSCRIPTEN__
        // Read as white with the glyph coverage as alpha, so any shader can tint it.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, font_);
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no swizzle: the coverage goes up as the alpha of white texels.
    std::vector<uint8_t> white(static_cast<size_t>(glyphs.width) * glyphs.height * 4, 255);
    for (size_t i = 0; i < white.size() / 4; ++i) white[i * 4 + 3] = glyphs.pixels[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, glyphs.width, glyphs.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, white.data());
#else
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.width, glyphs.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyphs.pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
#endif
    fontVersion_ = glyphs.version;
    return font_;
}

GLuint TextureCache::get(const std::string& name) {
    if (name.empty()) return white_;
    if (name == kFontTexture) return font() ? font_ : white_;
    auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    Picture made;
    const Picture* pic = findPicture(name);  // run-time pictures before made ones
    if (!pic && makeProceduralTexture(name, made)) pic = &made;
    GLuint id = white_;
    if (pic) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        uploadWithMipmaps(*pic);
        surfaceSampling();
    } else {
        Log::error("unknown texture '" + name + "': drawn plain");
    }
    named_[name] = id;
    return id;
}

void TextureCache::release() {
    for (auto& [name, id] : named_)
        if (id != white_) glDeleteTextures(1, &id);
    named_.clear();
    GLuint tex[] = {white_, font_};
    glDeleteTextures(2, tex);
    white_ = font_ = 0;
    fontVersion_ = 0;
}

}  // namespace nw::gl
