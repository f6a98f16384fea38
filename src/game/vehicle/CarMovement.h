// A car without vehicle physics: W, S, A and D (or the matching operations) slide it along
// its own axes, spin its wheels and lean its body; let go of W and it coasts to a stop.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

namespace game {

class CarMovement final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float Speed = 20;
    float MySpeed = 0;
    float AccelarationThrust = 0.5f;
    float GravityForce = 0;
    std::vector<nw::Ref<nw::Transform>> Wheels;
    nw::Ref<nw::Transform> Body;
    bool IsDriving = false;
    nw::Routine<> temp;
    float SteerLimitLeft = 15;
    float SteerLimitRight = 15;
    int TempCount = 0;

    void Accelrate();
    void Brake();
    void TurnRight();
    void TurnLeft();

    void start() override;
    void update() override;

    nw::Routine<> SmoothStop();
    nw::Routine<> Straighten();
};

// The yaw the body returns to from a local yaw read in [0, 360): straight ahead on the
// side it leans to, so the blend never swings the body round through 180.
float straightYaw(float yaw);

}  // namespace game
