// Small parts of the vehicle physics package: pedal input and the global settings.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/FingerOn.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/ui/Button.h"

namespace nw {

void PedalButton::update() {
    if (auto* b = getComponent<Button>()) {
        // Any finger on it, so a pedal stays down while another finger steers.
        bool down = b->isActiveAndEnabled() && (b->pressed || fingerOn(*b));
        if (down != pointerDown_) pressing = down;
        pointerDown_ = down;
    }
    float dt = Time::deltaTime();
    input =
        pressing ? std::min(1.0f, input + sensitivity * dt) : std::max(0.0f, input - gravity * dt);
}

PhysicsSettings& physicsSettings() {
    static PhysicsSettings s;
    return s;
}

}  // namespace nw
