// Deactivates its own object `time` scaled seconds after its first frame, once per scene load.
#pragma once

#include "platform/core/Component.h"

namespace game {

class panelfalse final : public nw::Behaviour {
public:
    int time = 0;

    void start() override;
    void wait();
};

}  // namespace game
