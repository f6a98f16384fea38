// A light: the sun (directional, the first enabled one lights the scene), a point lamp
// that can be switched on and off (police lights) by enabling the component or its object,
// or a spot (headlights) shining along its object's forward axis. A lamp marked to light
// only in the dark (street lamps, headlights) is left out of a scene that is not dark.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

enum class LightType { Directional, Point, Spot };

class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point lights and spots fade to nothing at this distance
    float spotAngle = 50;  // degrees across a spot's cone; its edge softens over the outer fifth
    bool onlyInTheDark = false;  // lit only where the scene's RenderSettings says it is dark
};

}  // namespace nw
