// The desktop's font: lines shaped by HarfBuzz in font units (cached per line), glyphs drawn
// by FreeType at the size they are shown and packed into the atlas as they first appear.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/system/FileIo.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphPacker.h"

namespace nw {
namespace {

constexpr int kAtlas = 2048;
constexpr size_t kMaxRuns = 2048;  // shaped lines kept; the cache starts over past this
constexpr int kMaxRaster = 256;    // larger text is drawn from glyphs of this size, scaled
constexpr float kWholeEm = 96;     // up to this em, text takes the whole pixel size it is drawn at

// The size a glyph is drawn at for an em of `px` pixels: exact where hinting shows, then in
// steps, so a pulsing label reuses a few sizes instead of filling the atlas with every one.
int rasterSize(float px) {
    if (px <= kWholeEm) return std::max(1, static_cast<int>(std::lround(px)));
    if (px <= 160) return 4 * static_cast<int>(std::lround(px / 4));
    return std::min(kMaxRaster, 8 * static_cast<int>(std::lround(px / 8)));
}

struct Shaped {
    uint32_t glyph;
    float advance, xOffset, yOffset;  // font units
};

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w == 0: nothing to draw (a space)
    int left = 0, top = 0;           // bitmap origin from the pen, pixels, y up
};

}  // namespace

struct Font::Impl {
    std::string bytes;  // FreeType and HarfBuzz read the face from this memory
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    hb_buffer_t* buffer = nullptr;
    float unitsPerEm = 1;
    float ascender = 0;  // font units
    // Text of `px` pixels is as tall as that from the ascender to the descender (as the
    // baked font measured it), so its em is a little smaller: px times this.
    float emPerPx = 1;

    // The em text of `px` pixels is laid out at: up to kWholeEm rounded to the whole pixel
    // its glyphs are drawn at (half a pixel off at most, and crisp), above that exact.
    float em(float px) const {
        const float e = px * emPerPx;
        return e <= kWholeEm ? static_cast<float>(rasterSize(e)) : e;
    }
    uint32_t question = 0;
    float questionAdvance = 0;
    int faceSize = 0;

    std::vector<uint8_t> atlas;
    uint64_t version = 1;
    uint64_t generation = 1;
    GlyphPacker packer{kAtlas, kAtlas};
    std::unordered_map<uint64_t, Glyph> glyphs;  // glyph id << 16 | raster size
    std::unordered_map<std::string, std::vector<Shaped>> runs;

    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (hbFont) hb_font_destroy(hbFont);
        if (hbFace) hb_face_destroy(hbFace);
        if (blob) hb_blob_destroy(blob);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    const std::vector<Shaped>& shape(const std::string& line) {
        auto it = runs.find(line);
        if (it != runs.end()) return it->second;
        if (runs.size() >= kMaxRuns) runs.clear();
        hb_buffer_clear_contents(buffer);
        hb_buffer_set_replacement_codepoint(buffer, '?');
        hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(hbFont, buffer, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
        std::vector<Shaped> run;
        run.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            if (info[i].codepoint == 0)  // the face lacks it
                run.push_back({question, questionAdvance, 0, 0});
            else
                run.push_back({info[i].codepoint, static_cast<float>(pos[i].x_advance),
                               static_cast<float>(pos[i].x_offset),
                               static_cast<float>(pos[i].y_offset)});
        }
        return runs.emplace(line, std::move(run)).first->second;
    }

    void startOver() {
        std::fill(atlas.begin(), atlas.end(), uint8_t{0});
        packer.clear();
        glyphs.clear();
        ++version;
        ++generation;
    }

    const Glyph& glyph(uint32_t id, int size) {
        const uint64_t key = (static_cast<uint64_t>(id) << 16) | static_cast<uint64_t>(size);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        if (faceSize != size && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0)
            faceSize = size;
        if (faceSize == size && FT_Load_Glyph(face, id, FT_LOAD_TARGET_LIGHT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0 &&
            face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            // One clear texel around each glyph keeps its neighbours out of the filtering.
            auto spot = packer.place(w + 2, h + 2);
            if (!spot && w > 0) {
                startOver();
                spot = packer.place(w + 2, h + 2);
            }
            if (spot && w > 0 && h > 0) {
                g.x = spot->x + 1;
                g.y = spot->y + 1;
                g.w = w;
                g.h = h;
                for (int row = 0; row < h; ++row)
                    std::copy_n(bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, w,
                                atlas.begin() + static_cast<ptrdiff_t>(g.y + row) * kAtlas + g.x);
                ++version;
            }
        }
        return glyphs.emplace(key, g).first->second;
    }
};

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::string& path) {
    // A system font is a few megabytes at most; the bound keeps a wrong path harmless.
    auto bytes = readBoundedFile(path, 64u << 20);
    if (!bytes || bytes->empty()) {
        Log::error("font not found: " + path + " (labels will not be drawn)");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(*bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(impl->bytes.data());
    if (FT_Init_FreeType(&impl->library) != 0 ||
        FT_New_Memory_Face(impl->library, data, static_cast<FT_Long>(impl->bytes.size()), 0,
                           &impl->face) != 0 ||
        !FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0) {
        Log::error("font could not be read: " + path);
        return false;
    }
    impl->blob = hb_blob_create(impl->bytes.data(), static_cast<unsigned>(impl->bytes.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->hbFace = hb_face_create(impl->blob, 0);
    impl->hbFont = hb_font_create(impl->hbFace);
    impl->buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(impl->buffer)) {
        Log::error("font could not be read: " + path);
        return false;
    }
    const int upem = impl->face->units_per_EM;
    hb_font_set_scale(impl->hbFont, upem, upem);
    impl->unitsPerEm = static_cast<float>(upem);
    impl->ascender = static_cast<float>(impl->face->ascender);
    const float height = static_cast<float>(impl->face->ascender - impl->face->descender);
    impl->emPerPx = height > 0 ? impl->unitsPerEm / height : 1;
    hb_codepoint_t q = 0;
    hb_font_get_nominal_glyph(impl->hbFont, '?', &q);
    impl->question = q;
    impl->questionAdvance = static_cast<float>(hb_font_get_glyph_h_advance(impl->hbFont, q));
    impl->atlas.assign(static_cast<size_t>(kAtlas) * kAtlas, 0);
    if (impl_) {
        impl->version = impl_->version + 1;
        impl->generation = impl_->generation + 1;
    }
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
    static const std::vector<uint8_t> none;
    return impl_ ? impl_->atlas : none;
}
uint64_t Font::atlasVersion() const {
    return impl_ ? impl_->version : 0;
}
uint64_t Font::atlasGeneration() const {
    return impl_ ? impl_->generation : 0;
}

float Font::ascent(float px) const {
    return impl_ && px > 0 ? impl_->ascender * impl_->em(px) / impl_->unitsPerEm : 0;
}

float Font::measure(const std::string& line, float px) {
    if (!impl_ || line.empty() || !(px > 0)) return 0;
    float w = 0;
    for (const Shaped& g : impl_->shape(line)) w += g.advance;
    return w * impl_->em(px) / impl_->unitsPerEm;
}

void Font::layout(const std::string& line, float px, float x, float baseline,
                  const std::function<void(const GlyphQuad&)>& out) {
    if (!impl_ || line.empty() || !(px > 0)) return;
    const float em = impl_->em(px);
    const int size = rasterSize(em);
    const float s = em / static_cast<float>(size);  // 1 unless the size was rounded
    const float unit = em / impl_->unitsPerEm;
    const bool exact = std::fabs(s - 1) < 1e-4f;
    const float inv = 1.0f / kAtlas;
    float pen = 0;
    // Copied: drawing a glyph may start the caches over.
    const std::vector<Shaped> run = impl_->shape(line);
    for (const Shaped& sg : run) {
        const Glyph& g = impl_->glyph(sg.glyph, size);
        if (g.w > 0) {
            float gx = x + (pen + sg.xOffset) * unit;
            float gy = baseline - sg.yOffset * unit;
            if (exact) {
                // On whole pixels, as hinted glyphs are drawn to be seen.
                gx = std::round(gx);
                gy = std::round(gy);
            }
            GlyphQuad q;
            q.x0 = gx + static_cast<float>(g.left) * s;
            q.y0 = gy - static_cast<float>(g.top) * s;
            q.x1 = q.x0 + static_cast<float>(g.w) * s;
            q.y1 = q.y0 + static_cast<float>(g.h) * s;
            q.u0 = static_cast<float>(g.x) * inv;
            q.v0 = static_cast<float>(g.y) * inv;
            q.u1 = static_cast<float>(g.x + g.w) * inv;
            q.v1 = static_cast<float>(g.y + g.h) * inv;
            out(q);
        }
        pen += sg.advance;
    }
}

}  // namespace nw
