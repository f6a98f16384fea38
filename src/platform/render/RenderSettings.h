// The look of a scene's surroundings: ambient light, sky gradient and fog, and whether it
// is dark (dusk or night: the lamps and headlights marked for the dark come on). A scene
// puts one on any object; with none the defaults below apply.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

class RenderSettings final : public Behaviour {
public:
    Color ambient{0.42f, 0.45f, 0.5f, 1};
    Color skyTop{0.22f, 0.42f, 0.78f, 1};
    // The horizon and the fog's colour; unset, each camera's background colour.
    std::optional<Color> horizon;
    bool fog = true;
    float fogStart = 0.35f;  // fraction of the far clip plane where fog begins; full at far
    bool dark = false;
};

}  // namespace nw
