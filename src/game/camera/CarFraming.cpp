// Placing a mission camera on the player's car and keeping it framed.
#include "game/camera/CarFraming.h"

#include "game/mission/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

nw::Transform* CarFraming::car() const {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->vehicleObj ? &gm->vehicleObj->transform() : nullptr;
}

void CarFraming::onEnable() {
    camera_ = getComponent<nw::Camera>();
    nw::Transform* c = car();
    if (!c) return;
    // Level, whatever the car's pitch or roll: a car in a stunt is tilted.
    nw::Vec3 f = c->forward();
    f.y = 0;
    f = f.sqrMagnitude() > 1e-6f ? f.normalized() : nw::Vec3::forward();
    nw::Vec3 right = cross(nw::Vec3::up(), f);
    last_ = c->position();
    transform().setPosition(last_ + right * offset.x + nw::Vec3::up() * offset.y + f * offset.z);
    transform().lookAt(last_ + nw::Vec3{0, lookHeight, 0});
}

void CarFraming::lateUpdate() {
    nw::Transform* c = car();
    if (camera_) camera_->subject = c;  // scenery in the car's way fades
    if (!c || placeOnly) return;
    nw::Vec3 p = c->position();
    if (carried) transform().setPosition(transform().position() + (p - last_));
    last_ = p;
    transform().lookAt(p + nw::Vec3{0, lookHeight, 0});
}

const nw::WiringTable& CarFraming::wiring() {
    using C = CarFraming;
    static const auto w = nw::Wiring<C>()
                              .value(NW_NAMED(C, offset))
                              .value(NW_NAMED(C, lookHeight))
                              .value(NW_NAMED(C, carried))
                              .value(NW_NAMED(C, placeOnly));
    return w.table();
}

}  // namespace game
