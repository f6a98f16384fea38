// The interface font: one face (DejaVu Sans, found through fontconfig), laid out into glyph
// quads cut from a one-channel coverage atlas. Both the interface (ui/) and world text
// (render/TextMesh) draw with it, so it sits below both.
//
// Two builds share this contract. The desktop rasterises each glyph with FreeType at the
// size it is drawn (sizes rounded to a few steps) and shapes each line with HarfBuzz
// (kerning, ligatures, any script the face covers); the atlas fills as text appears (which
// changes `atlasVersion()`) and starts over when full (which changes `atlasGeneration()`).
// The other build (NW_FREETYPE off) bakes Latin-1 once at one size with stb_truetype; its
// atlas never changes.
//
// Quads are valid until the atlas generation changes: a caller that keeps them (a mesh)
// builds again when it does; one that builds every frame compares it before and after.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nw {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down
    float u0, v0, u1, v1;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The system's interface font, loaded at first use; not loaded (with one error log line)
    // if none can be read, and then every text is empty.
    static Font& shared();
    // Reads a font file; false, with an error log line, if it is missing or no font.
    bool load(const std::string& path);
    bool loaded() const;

    int atlasWidth() const;
    int atlasHeight() const;
    const std::vector<uint8_t>& atlas() const;  // one byte of coverage per pixel, rows top first
    uint64_t atlasVersion() const;              // changes with the atlas's pixels
    uint64_t atlasGeneration() const;           // changes when glyphs already handed out move

    // Width of one line of text at `px` pixels.
    float measure(const std::string& line, float px);
    float lineHeight(float px) const { return px * 1.2f; }
    float ascent(float px) const;
    // Quads of one line starting at pen (x, baseline y). Code points the face lacks are
    // drawn as '?'.
    void layout(const std::string& line, float px, float x, float baseline,
                const std::function<void(const GlyphQuad&)>& out);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
