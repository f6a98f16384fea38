// Curve-driven yaw.
#include "game/camera/Rotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void Rotator::update() {
    time += nw::Time::deltaTime();
    float yaw = transform().eulerAngles().y + curve.evaluate(time) * speed;
    transform().setRotation(nw::Quat::euler(0, yaw, 0));
}

}  // namespace game
