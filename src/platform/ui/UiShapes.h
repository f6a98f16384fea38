// The interface's shapes as triangles in window pixels, in plain colour: rounded rectangles
// with an edge that fades over a pixel (smooth without multisampling), the soft shadow
// under one, and a rounded frame around one. Any drawer of UiVertex triangles draws them.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/OverlayDraw.h"
#include "platform/ui/UiRect.h"

namespace nw {

struct RoundedRect {
    Rect rect;
    float radius = 0;  // clamped to half the shorter side
};

// The rectangle filled, its edge fading from `c` to clear over `feather` pixels outside it.
void addRoundedRect(std::vector<UiVertex>& out, const RoundedRect& shape, Color c,
                    float feather = 1);
// A shadow of the shape moved down by `drop`, `c` under it, fading to clear over `blur`.
void addSoftShadow(std::vector<UiVertex>& out, const RoundedRect& shape, float drop, float blur,
                   Color c);
// A frame `width` wide just outside the shape, `gap` away from it, with a glow of `glow`
// pixels fading outward.
void addRoundedFrame(std::vector<UiVertex>& out, const RoundedRect& shape, float gap, float width,
                     float glow, Color c);

}  // namespace nw
