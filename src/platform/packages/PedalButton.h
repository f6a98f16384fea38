// An on-screen pedal of the vehicle physics package. `pressing` turns on when the mouse or
// a finger, any of them, comes down on the button of its object (or slides onto it) and
// off when none is left on it; code may also set or clear it at any time, and the pointer
// changes it only on its own presses and releases. `input` rises toward 1 while pressing and falls
// back to 0 when not.
#pragma once

#include "platform/core/Component.h"

namespace nw {

class PedalButton final : public Behaviour {
public:
    bool pressing = false;
    float input = 0;        // 0 to 1
    float sensitivity = 5;  // per second, rising
    float gravity = 5;      // per second, falling

    void update() override;

private:
    bool pointerDown_ = false;  // the button looked pressed last frame
};

}  // namespace nw
