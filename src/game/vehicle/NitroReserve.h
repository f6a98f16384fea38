// The mission car's own nitro reserve, run by the vehicle physics package on every
// physics step of a car with nitro on: it shows the reserve on the mission's nitro bar,
// widens the chase camera by 3 degrees a step while boosting (narrows it after), plays
// the nitro sound, drains the reserve while boosting and refills it a second after.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {
class CarPhysics;
class ChaseCamera;
}  // namespace nw

namespace game {

class NitroReserve final : public nw::Behaviour {
public:
    // The camera whose largest field of view breathes with the boost; the mission's main
    // camera when left empty.
    nw::Ref<nw::ChaseCamera> chase;

    // Turns nitro on for the car on this object and gives it this routine.
    void awake() override;
    // One physics step of the routine (the car calls it).
    void step();

private:
    nw::Routine<> widen(float degrees);
    nw::ChaseCamera* camera() const;
    nw::Ref<nw::CarPhysics> car_;
};

}  // namespace game
