// Where an interface element sits: a rectangle in the 1280 by 720 reference layout,
// relative to the parent element's rectangle (origin top-left, y down).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

class UiRect final : public Behaviour {
public:
    Rect rect;
    // The rectangle in reference coordinates, through the parents' rectangles and scales.
    Rect screenRect() const;
    // The product of the scales down to this element (x and y), which texts follow too.
    Vec2 screenScale() const;
};

}  // namespace nw
