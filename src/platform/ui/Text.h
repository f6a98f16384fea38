// A text label of the interface.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

enum class TextAlign { Left, Center, Right };

class Text final : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 28;  // reference pixels
    TextAlign align = TextAlign::Center;
};

}  // namespace nw
