// Steering is proportional to the heading error, full lock at 45 degrees off.
#include "game/vehicle/CyclistRide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/packages/BikeControl.h"

namespace game {

// Steers a BikeControl on the same object towards the current point, moving on once within
// reachRadius on the flat; start() switches the bike to external input so that it takes these
// values.
void CyclistRide::start() {
    bike_ = getComponent<nw::BikeControl>();
    if (bike_) bike_->externalInput = true;
}

void CyclistRide::fixedUpdate() {
    if (!bike_ || points.empty()) return;
    nw::Vec3 at = transform().position();
    nw::Vec3 to = points[static_cast<size_t>(next) % points.size()] - at;
    to.y = 0;
    if (to.magnitude() < reachRadius) {
        next = (next + 1) % static_cast<int>(points.size());
        return;
    }
    nw::Vec3 fwd = transform().forward();
    // Both headings are yaws measured from +z towards +x. An error of 22.5 degrees gives half
    // steer, 90 is clamped to 1.
    float error = nw::Mathf::deltaAngle(std::atan2(fwd.x, fwd.z) * 180 / nw::kPi,
                                        std::atan2(to.x, to.z) * 180 / nw::kPi);
    bike_->steerInput = std::clamp(error / 45, -1.0f, 1.0f);
    bike_->pedalInput = pedal;
}

}  // namespace game
