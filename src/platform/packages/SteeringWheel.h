// The vehicle physics package's on-screen steering wheel: press on it (with the mouse, or
// any finger, which then turns it alone until it lifts) and drag sideways to turn it (up to
// `maxAngle` either way); let go and it springs back to centre. `input` is the wheel's
// turn, -1 full left to 1 full right. It shows and takes presses only while the package's
// mobile controller is the steering wheel.
#pragma once

#include "platform/core/Component.h"

namespace nw {

class SteeringWheel final : public Behaviour {
public:
    float maxAngle = 180;       // degrees of wheel turn at full lock
    float degreesPerPixel = 1;  // drag to turn, in screen pixels
    float returnSpeed = 540;    // degrees a second back to centre when let go
    float input = 0;            // -1 to 1

    void update() override;

private:
    float angle_ = 0;
    float grabX_ = 0, grabAngle_ = 0;
    bool held_ = false;
    int finger_ = -1;  // the finger turning it, or -1 for the mouse
};

// The tilt controller's steering, -1 to 1: the "Tilt" axis (a gamepad stick or a phone's
// tilt) when it reads anything, else the mouse's horizontal place on the screen.
float tiltSteer();

}  // namespace nw
