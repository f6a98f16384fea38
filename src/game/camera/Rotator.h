// Spins its object about the vertical axis by a curve of time times `speed`, in degrees
// per frame, and keeps it level (any tilt is removed in the first frame).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/math/AnimationCurve.h"

namespace game {

class Rotator final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::AnimationCurve curve;
    float speed = 0;

    void update() override;

private:
    float time = 0;
};

}  // namespace game
