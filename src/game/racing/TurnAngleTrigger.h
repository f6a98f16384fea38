// A turn zone's marker: the heading an opponent is steered to through the corner, and how
// hard (the sign of `steerAmount` picks the direction).
#pragma once

#include "platform/core/Component.h"

namespace game {

class TurnAngleTrigger final : public nw::Behaviour {
public:
    float steerAmount = 0;
    float targetAngle = 0;  // 0, 90, 180 or 270
    bool isLeft = false;
};

}  // namespace game
