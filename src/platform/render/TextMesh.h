// Text in the world (standings numbers over cars): glyph quads in the object's XY plane,
// centred on it, one unit of characterSize per em.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nw {

class TextMesh final : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1;  // world height of one line

    const Mesh& buildMesh();
    const Material& drawMaterial();

private:
    Mesh mesh_{"text"};
    std::string built_;
    Color builtColor_;
    float builtSize_ = -1;
    uint64_t builtAtlas_ = 0;  // the font atlas the quads were cut from
    MaterialPtr material_;
};

}  // namespace nw
