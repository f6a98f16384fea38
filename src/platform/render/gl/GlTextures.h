// Textures by name: pictures fetched at run time first, then the procedural ones, made on
// first use; the glyph atlas; a white texel for untextured surfaces.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/OverlayDraw.h"

namespace nw::gl {

class TextureCache {
public:
    // `glyphs` gives the atlas whenever the font texture is wanted: it fills as text is
    // drawn at new sizes, and is uploaded again when its version has moved.
    void create(std::function<GlyphAtlas()> glyphs);
    // The texture `name` names; white for none, and (logged once) for an unknown one.
    GLuint get(const std::string& name);
    bool hasFont() { return font() != 0; }
    void release();

private:
    GLuint font();

    std::function<GlyphAtlas()> glyphs_;
    uint64_t fontVersion_ = 0;
    GLuint white_ = 0, font_ = 0;
    std::unordered_map<std::string, GLuint> named_;
};

}  // namespace nw::gl
