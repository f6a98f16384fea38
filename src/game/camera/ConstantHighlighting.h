// Keeps a constant outline highlight in `color` on its object from its first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace game {

class ConstantHighlighting final : public nw::Behaviour {
public:
    nw::Color color{0, 1, 1, 1};

    void start() override;
};

}  // namespace game
