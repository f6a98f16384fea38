// The font of builds without FreeType (the browser's): Latin-1 baked once at one size with
// stb_truetype and scaled to every size; its atlas never changes.
#include "platform/text/Font.h"

#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/system/FileIo.h"
#include "platform/text/Utf8.h"

namespace nw {
namespace {
// Bakes one font's glyphs into an alpha atlas and draws text at any pixel size by scaling the
// baked metrics by px / kBakePx. Until load succeeds impl_ is null, so the queries give zero or an
// empty atlas and layout emits nothing. measure and layout map characters through the same
// glyphIndex and add the same advances, so a measured width matches where the pen ends.
constexpr int kAtlas = 1024;
constexpr float kBakePx = 48;
// The range ends at 32 + 224 = 256; glyphIndex repeats these bounds as literals, so they must
// change together.
constexpr int kFirst = 32, kCount = 224;
}  // namespace

struct Font::Impl {
    std::vector<uint8_t> atlas;
    std::vector<stbtt_bakedchar> chars;
    float ascent = 0;
};

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::string& path) {
    // A system font is a few hundred kilobytes; the bound keeps a wrong path harmless.
    auto bytes = readBoundedFile(path, 64u << 20);
    std::vector<unsigned char> ttf;
    if (bytes) ttf.assign(bytes->begin(), bytes->end());
    // A failed read and an empty file both leave ttf empty and end here.
    if (ttf.empty()) {
        Log::error("font not found: " + path + " (labels will not be drawn)");
        return false;
    }
    // stb_truetype trusts its input: a file that is not a font is refused before it is read.
    const int offset = ttf.size() >= 12 ? stbtt_GetFontOffsetForIndex(ttf.data(), 0) : -1;
    stbtt_fontinfo info;
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        Log::error("font could not be read: " + path);
        return false;
    }
    std::vector<uint8_t> atlas(static_cast<size_t>(kAtlas * kAtlas));
    std::vector<stbtt_bakedchar> chars(kCount);
    int r = stbtt_BakeFontBitmap(ttf.data(), offset, kBakePx, atlas.data(), kAtlas, kAtlas, kFirst,
                                 kCount, chars.data());
    // Zero means that not even the first glyph fitted in the atlas.
    if (r == 0) {
        Log::error("font could not be read: " + path);
        return false;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // impl_ is replaced only after every check has passed, so a failed load leaves the earlier
    // state as it was.
    auto impl = std::make_unique<Impl>();
    // Kept in pixels at the bake size; ascent(px) rescales it.
    impl->ascent = static_cast<float>(asc) * stbtt_ScaleForPixelHeight(&info, kBakePx);
    impl->atlas = std::move(atlas);
    impl->chars = std::move(chars);
    impl_ = std::move(impl);
    return true;
}

bool Font::loaded() const {
    return impl_ != nullptr;
}
int Font::atlasWidth() const {
    return impl_ ? kAtlas : 0;
}
int Font::atlasHeight() const {
    return impl_ ? kAtlas : 0;
}
const std::vector<uint8_t>& Font::atlas() const {
    // Gives the returned reference something lasting to point at while no font is loaded.
    static const std::vector<uint8_t> none;
    return impl_ ? impl_->atlas : none;
}
uint64_t Font::atlasVersion() const {
    return impl_ ? 1 : 0;
}
uint64_t Font::atlasGeneration() const {
    return atlasVersion();
}
float Font::ascent(float px) const {
    return impl_ ? impl_->ascent * px / kBakePx : 0;
}

// Controls and code points outside Latin-1 share the '?' glyph: 'A' (65) gives index 33, while the
// euro sign (0x20AC) becomes 63 and gives 31.
static int glyphIndex(uint32_t cp) {
    if (cp < 32 || cp >= 256 || (cp >= 127 && cp < 160)) cp = '?';
    return static_cast<int>(cp) - 32;
}

// Advances are summed at the bake size and scaled once: a sum of 96 at px 24 gives 48.
float Font::measure(const std::string& line, float px) {
    if (!impl_) return 0;
    const stbtt_bakedchar* bc = impl_->chars.data();
    float w = 0;
    for (uint32_t cp : decodeUtf8(line)) w += bc[glyphIndex(cp)].xadvance;
    return w * px / kBakePx;
}

void Font::layout(const std::string& line, float px, float x, float baseline,
                  const std::function<void(const GlyphQuad&)>& out) {
    if (!impl_) return;
    const stbtt_bakedchar* bc = impl_->chars.data();
    float s = px / kBakePx;
    float pen = 0;
    for (uint32_t cp : decodeUtf8(line)) {
        const stbtt_bakedchar& g = bc[glyphIndex(cp)];
        // A space has an empty box: it gets no quad but still moves the pen below.
        if (g.x1 > g.x0) {
            GlyphQuad q;
            // Only glyph metrics are scaled, as x and baseline are already in output pixels.
            q.x0 = x + (pen + g.xoff) * s;
            q.y0 = baseline + g.yoff * s;
            q.x1 = q.x0 + static_cast<float>(g.x1 - g.x0) * s;
            q.y1 = q.y0 + static_cast<float>(g.y1 - g.y0) * s;
            q.u0 = static_cast<float>(g.x0) / kAtlas;
            q.v0 = static_cast<float>(g.y0) / kAtlas;
            q.u1 = static_cast<float>(g.x1) / kAtlas;
            q.v1 = static_cast<float>(g.y1) / kAtlas;
            out(q);
        }
        pen += g.xadvance;
    }
}

}  // namespace nw
