// The crate is moved onto the car and joined to its body where it sits.
#include "game/objects/CargoHitch.h"

#include "game/mission/GameManager.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void CargoHitch::start() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->vehicleObj) return;
    auto* carBody = gm->vehicleObj->getComponent<nw::Rigidbody>();
    if (!carBody) return;
    nw::Transform& car = gm->vehicleObj->transform();
    transform().setPosition(car.position() + car.rotation() * nw::Vec3{0, 1.9f, -0.4f});
    transform().setRotation(car.rotation());
    auto& joint = gameObject().addComponent<nw::FixedJoint>();
    joint.connectedBody = carBody;
    joint.breakForce = breakForce;
}

const nw::WiringTable& CargoHitch::wiring() {
    static const auto w = nw::Wiring<CargoHitch>().value(NW_NAMED(CargoHitch, breakForce));
    return w.table();
}

}  // namespace game
