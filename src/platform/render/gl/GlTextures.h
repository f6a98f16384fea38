// Textures by name: pictures fetched at run time first, then the procedural ones, made on
// first use; the glyph atlas; a white texel for untextured surfaces.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/render/OverlayDraw.h"

namespace nw::gl {

class TextureCache {
public:
    void create(const GlyphAtlas& glyphs);
    // The texture `name` names; white for none, and (logged once) for an unknown one.
    GLuint get(const std::string& name);
    bool hasFont() const { return font_ != 0; }
    void release();

private:
    GLuint white_ = 0, font_ = 0;
    std::unordered_map<std::string, GLuint> named_;
};

}  // namespace nw::gl
