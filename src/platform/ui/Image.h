// A picture of the interface: a named sprite (or plain colour) with a fill amount.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image final : public Behaviour {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0 to 1, used with a fill method
};

}  // namespace nw
