// 3D text geometry from the interface font, rebuilt only when the text changes.
#include "platform/render/TextMesh.h"

#include "platform/render/OverlayDraw.h"
#include "platform/text/Font.h"

namespace nw {

const Material& TextMesh::drawMaterial() {
    if (!material_) {
        material_ = std::make_shared<Material>("text");
        material_->texture = kFontTexture;
        material_->transparent = true;
        material_->unlit = true;
    }
    return *material_;
}

const Mesh& TextMesh::buildMesh() {
    Font& font = Font::shared();
    if (built_ == text && builtColor_ == color && builtSize_ == characterSize &&
        builtAtlas_ == font.atlasGeneration())
        return mesh_;
    built_ = text;
    builtColor_ = color;
    builtSize_ = characterSize;
    mesh_.clear();
    const float px = 48;  // layout size; scaled to characterSize below
    float s = characterSize / px;
    float w = font.measure(text, px);
    float baseline = font.ascent(px) - px * 0.5f;
    font.layout(text, px, -w * 0.5f, baseline, [&](const GlyphQuad& q) {
        int base = static_cast<int>(mesh_.vertices.size());
        // Layout is y down; the world is y up.
        mesh_.vertices.insert(mesh_.vertices.end(),
                              {Vec3{q.x0 * s, -q.y1 * s, 0}, Vec3{q.x1 * s, -q.y1 * s, 0},
                               Vec3{q.x1 * s, -q.y0 * s, 0}, Vec3{q.x0 * s, -q.y0 * s, 0}});
        mesh_.uv.insert(mesh_.uv.end(),
                        {Vec2{q.u0, q.v1}, Vec2{q.u1, q.v1}, Vec2{q.u1, q.v0}, Vec2{q.u0, q.v0}});
        for (int k = 0; k < 4; ++k) {
            mesh_.normals.push_back(Vec3::back());
            mesh_.colors.push_back(color);
        }
        mesh_.triangles.insert(mesh_.triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    });
    // Drawing the glyphs may have started the atlas over: the generation after is the one.
    builtAtlas_ = font.atlasGeneration();
    mesh_.recalculateBounds();
    mesh_.markChanged();
    return mesh_;
}

}  // namespace nw
