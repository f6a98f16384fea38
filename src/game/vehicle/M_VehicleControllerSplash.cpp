// The first two triggers both move path2 (the flag picks the next piece after the move),
// then the pieces alternate; a 2-second lock keeps one pass from counting twice.
#include "game/vehicle/M_VehicleControllerSplash.h"

#include "platform/core/GameObject.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/physics/Collider.h"

namespace game {

void M_VehicleControllerSplash::start() {
    vc = getComponent<nw::ArcadeCar>();
    currentPath = path2;
}

void M_VehicleControllerSplash::update() {
    if (vc) vc->accel = 1;
}

void M_VehicleControllerSplash::onTriggerEnter(nw::Collider& other) {
    if (!canTriggerEnter || other.gameObject().name() != "trigger") return;
    canTriggerEnter = false;
    invoke(&M_VehicleControllerSplash::EnableTriggerEnter, 2);
    // The road pieces face the way the car drives back along them.
    if (currentPath) currentPath->translate(currentPath->forward() * -kStep, true);
    currentPath = flag ? path1 : path2;
    flag = !flag;
}

void M_VehicleControllerSplash::EnableTriggerEnter() {
    canTriggerEnter = true;
}

const nw::WiringTable& M_VehicleControllerSplash::wiring() {
    using M = M_VehicleControllerSplash;
    static const auto w = nw::Wiring<M>().ref(NW_NAMED(M, path1)).ref(NW_NAMED(M, path2));
    return w.table();
}

}  // namespace game
