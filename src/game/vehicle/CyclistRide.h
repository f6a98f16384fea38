// Rides a bicycle along a list of points at an easy pace, looping back to the first,
// for a cyclist sharing the road with the player.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace nw {
class BikeControl;
}

namespace game {

class CyclistRide final : public nw::Behaviour {
public:
    std::vector<nw::Vec3> points;
    float pedal = 0.6f;     // of full pedalling
    float reachRadius = 4;  // metres: close enough to head for the next point
    int next = 0;

    void start() override;
    void fixedUpdate() override;

private:
    nw::Ref<nw::BikeControl> bike_;
};

}  // namespace game
