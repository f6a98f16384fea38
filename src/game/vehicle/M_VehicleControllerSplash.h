// The splash backdrop: an arcade car at full throttle on an endless road of two pieces
// that leapfrog ahead each time the car passes the object named "trigger".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

namespace nw {
class ArcadeCar;
}

namespace game {

class M_VehicleControllerSplash final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::ArcadeCar> vc;
    nw::Ref<nw::Transform> path1, path2;
    nw::Ref<nw::Transform> currentPath;
    bool flag = false;
    bool canTriggerEnter = true;
    // How far a piece jumps: the road's length, which the scene is laid out for.
    static constexpr float kStep = 280.86f;

    void start() override;
    void update() override;
    void onTriggerEnter(nw::Collider& other) override;
    void EnableTriggerEnter();
};

}  // namespace game
