// Font baking and layout with stb_truetype.
#include "platform/ui/Font.h"

#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/system/FileIo.h"
#include "platform/ui/FontFile.h"

namespace nw {

// Bakes one font into an alpha atlas and turns UTF-8 lines into textured quads. shared() loads the
// font on first use; measure and layout then decode a line, pick baked glyphs through glyphIndex
// and scale them from kBakePx to the wanted size. A filled atlas_ is what marks the font as
// loaded, and load fills it only at its end, so before that text measures 0 and draws nothing.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the string counts as broken, and its remaining
            // bytes are then decoded one by one.
            if (i + static_cast<size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The flag is set before the attempt, so a missing or unreadable font is logged once and not tried
// again on later calls. The caller gets a Font either way, perhaps one that is not loaded.
Font& Font::shared() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string file = interfaceFontFile();
        if (file.empty())
            Log::error("no font found through fontconfig (labels will not be drawn)");
        else
            font.load(file);
    }
    return font;
}

bool Font::load(const std::string& path) {
    // A system font is a few hundred kilobytes; the bound keeps a wrong path harmless.
    auto bytes = readBoundedFile(path, 64u << 20);
    std::vector<unsigned char> ttf;
    if (bytes) ttf.assign(bytes->begin(), bytes->end());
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
    // Raw bytes sized for kCount records, because the header does not know the stb type; measure
    // and layout cast them back.
    std::vector<uint8_t> chars(sizeof(stbtt_bakedchar) * kCount);
    int r = stbtt_BakeFontBitmap(ttf.data(), offset, kBakePx, atlas.data(), kAtlas, kAtlas, kFirst,
                                 kCount, reinterpret_cast<stbtt_bakedchar*>(chars.data()));
    if (r == 0) {
        Log::error("font could not be read: " + path);
        return false;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // The font's own units become pixels at the bake size here. The members are set only once
    // nothing can fail, so a failed load changes none of them.
    ascent_ = static_cast<float>(asc) * stbtt_ScaleForPixelHeight(&info, kBakePx);
    atlas_ = std::move(atlas);
    bakedChars_ = std::move(chars);
    return true;
}

// The result stays within 0 to 223, inside the baked table: U+00E9 (233) gives 201, and anything
// not baked or a control character gives 31, the '?'.
static int glyphIndex(uint32_t cp) {
    if (cp < 32 || cp >= 256 || (cp >= 127 && cp < 160)) cp = '?';
    return static_cast<int>(cp) - 32;
}

// Kerning is not applied here or in layout, so the two agree on a line's width.
float Font::measure(const std::string& line, float px) const {
    if (!loaded()) return 0;
    const auto* bc = reinterpret_cast<const stbtt_bakedchar*>(bakedChars_.data());
    float w = 0;
    for (uint32_t cp : decodeUtf8(line)) w += bc[glyphIndex(cp)].xadvance;
    return w * px / kBakePx;
}

void Font::layout(const std::string& line, float px, float x, float baseline,
                  const std::function<void(const GlyphQuad&)>& out) const {
    if (!loaded()) return;
    const auto* bc = reinterpret_cast<const stbtt_bakedchar*>(bakedChars_.data());
    float s = px / kBakePx;
    float pen = 0;
    for (uint32_t cp : decodeUtf8(line)) {
        const stbtt_bakedchar& g = bc[glyphIndex(cp)];
        // Glyphs without ink, such as the space, emit no quad.
        if (g.x1 > g.x0) {
            GlyphQuad q;
            // At px 24 the scale is 0.5, so a glyph 30 atlas pixels wide becomes a quad 15 wide.
            // yoff is usually negative, which lifts the top above the baseline as y runs down.
            q.x0 = x + (pen + g.xoff) * s;
            q.y0 = baseline + g.yoff * s;
            q.x1 = q.x0 + static_cast<float>(g.x1 - g.x0) * s;
            q.y1 = q.y0 + static_cast<float>(g.y1 - g.y0) * s;
            // Atlas pixels become texture coordinates from 0 to 1: column 256 of 1024 gives 0.25.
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
