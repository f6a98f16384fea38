// The interface font: DejaVu Sans (found through fontconfig) baked once into an alpha atlas
// with stb_truetype, and
// laid out into glyph quads (UTF-8 in, Latin-1 drawn, others as '?').
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nw {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down
    float u0, v0, u1, v1;
};

class Font {
public:
    // Loads the system font once; false (with one error log line) if it cannot be read.
    static Font& shared();
    bool loaded() const { return !atlas_.empty(); }
    int atlasWidth() const { return kAtlas; }
    int atlasHeight() const { return kAtlas; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }  // one byte per pixel

    // Width of one line of text at `px` pixels.
    float measure(const std::string& line, float px) const;
    float lineHeight(float px) const { return px * 1.2f; }
    float ascent(float px) const { return ascent_ * px / kBakePx; }
    // Quads of one line starting at pen (x, baseline y).
    void layout(const std::string& line, float px, float x, float baseline,
                const std::function<void(const GlyphQuad&)>& out) const;

    bool load(const std::string& path);

private:
    static constexpr int kAtlas = 1024;
    static constexpr float kBakePx = 48;
    static constexpr int kFirst = 32, kCount = 224;
    std::vector<uint8_t> atlas_;
    std::vector<uint8_t> bakedChars_;  // stbtt_bakedchar array, kept opaque here
    float ascent_ = 0;
};

// Splits UTF-8 into code points (invalid bytes read as '?').
std::vector<uint32_t> decodeUtf8(const std::string& s);

}  // namespace nw
