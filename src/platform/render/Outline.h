// An outline drawn round every mesh of its object and its children, in one flat colour,
// over the whole scene (it shows through walls). The renderer draws each enabled one; a
// package that highlights objects switches it on and off.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

class Outline final : public Behaviour {
public:
    Color color{0, 1, 1, 1};
    float width = 3;  // pixels at a 720-pixel-high frame; scales with the frame
};

}  // namespace nw
