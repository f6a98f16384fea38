// An on-screen pedal of the vehicle physics package: pressed while a finger (or code)
// holds it; its input value rises toward 1 while pressed and falls back when released.
#pragma once

#include "platform/core/Component.h"

namespace nw {

class PedalButton final : public Behaviour {
public:
    bool pressing = false;
    float input = 0;  // 0 to 1
    float sensitivity = 5;  // per second
    float gravity = 5;

    void update() override;
};

}  // namespace nw
