// The format the interface is drawn in: triangles in window pixels grouped by picture.
// The interface builds it and a renderer draws it, without either knowing the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

inline const std::string kFontTexture = "@font";

struct UiDrawCommand {
    std::string texture;  // "" plain colour, kFontTexture the glyph atlas, else a picture name
    std::vector<UiVertex> vertices;  // triangles
};

// The glyph atlas text is cut from: one byte of coverage per pixel, rows top first. It grows
// as new glyphs are drawn; `version` changes whenever its pixels do.
struct GlyphAtlas {
    int width = 0, height = 0;
    const unsigned char* pixels = nullptr;  // null: no font, no text
    uint64_t version = 0;
};

}  // namespace nw
