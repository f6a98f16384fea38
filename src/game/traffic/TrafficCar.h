// A traffic car's eyes: every third physics step it looks along the road ahead from its
// front and holds its driver back behind a car it sees there (a slower one, or the
// player's), following at a safe time gap and stopping short of one that stands.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class TrafficCar final : public nw::Behaviour {
public:
    float stopGap = 4;        // metres left between bumpers at a stop
    float timeGap = 1.5f;     // seconds behind a moving car
    float frontReach = 2.4f;  // metres from the car's centre to its front bumper
    float sight = 40;         // metres looked ahead at the most

    // How far ahead the road is blocked (metres from the front bumper), or below 0 for a
    // clear road, as of the last look (every third physics step).
    float blockedAt() const { return blocked_; }

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

private:
    nw::Ref<nw::ArcadeCarAI> driver_;
    nw::Ref<nw::Rigidbody> body_;
    float blocked_ = -1;
    int wait_ = 0;  // physics steps until the next look
};

}  // namespace game
