// Steady tumbling.
#include "game/camera/RotationController.h"

#include "platform/core/Time.h"

namespace game {

void RotationController::awake() {
    self_ = transform();
}

void RotationController::update() {
    if (!self_) return;
    float dt = nw::Time::deltaTime();
    // The default speedZ of 80 gives 1.6 degrees in a 0.02 s frame.
    self_->rotate({speedX * dt, speedY * dt, speedZ * dt});
}

}  // namespace game
