// A light: the sun (directional, the first enabled one lights the scene) or a point lamp
// that can be switched on and off (police lights) by enabling the component or its object.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

enum class LightType { Directional, Point };

class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // point lights fade to nothing at this distance
};

}  // namespace nw
