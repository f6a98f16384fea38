// A surface look shared by renderers: named colours ("_Color" is the main one), a
// texture by name and its offset.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace nw {

class Material {
public:
    explicit Material(std::string name = "material", Color main = Color::white())
        : name(std::move(name)) {
        colors_["_Color"] = main;
    }
    std::string name;
    std::string texture;  // procedural texture name ("road", "grass", "checker"...), empty: none
    Vec2 textureOffset;
    Vec2 textureScale{1, 1};
    bool transparent = false;
    bool additive = false;  // blended by adding its light (sparks, flames): drawn see-through
    bool unlit = false;
    float gloss = 0;  // 0 matte to 1: the strength and tightness of the sun's highlight
    // A soft dark patch that stands in for a real shadow where the tier draws none.
    bool shadowStandIn = false;

    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    Color getColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? Color::white() : it->second;
    }
    void setColor(const std::string& property, Color c) { colors_[property] = c; }

private:
    std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace nw
