// The vehicle physics package's AI driver: drives its CarPhysics along a list of
// waypoints from `currentWaypoint` on, plans its braking for bends, and holds a brake
// zone's speed (a trigger volume with a BrakeZoneInfo marker) while inside one. At the
// end of an open list it stops the car. Switched off, it lets go and holds the handbrake.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace nw {

class CarPhysics;
class Collider;

class CarPhysicsAI final : public Behaviour {
public:
    std::vector<Ref<Transform>> waypoints;
    int currentWaypoint = 0;  // index of the waypoint driven to
    bool loop = false;        // after the last waypoint, on to the first again
    float topSpeed = 0;       // km/h; 0: 85 percent of the car's maxspeed
    float cornerGrip = 6;     // m/s² of sideways grip the driver plans its bends with
    float deceleration = 5;   // m/s² the driver plans its braking with
    float reachDistance = 6;  // metres: a waypoint this near counts as reached

    bool reachedEnd() const { return finished_; }
    bool inBrakeZone() const { return !zones_.empty(); }
    // The speed the driver is aiming for at the moment, km/h.
    float wantedSpeed() const { return wanted_; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    struct Zone {
        Ref<Collider> collider;
        float speed = 0;
        long seen = 0;  // physics step of its last enter or stay
    };
    void noteZone(Collider& other);
    float zoneSpeed();
    Transform* waypoint(int i) const;
    void stop(CarPhysics& car);

    Ref<CarPhysics> car_;
    std::vector<Zone> zones_;
    Vec3 legStart_;
    float wanted_ = 0;
    bool finished_ = false;
    bool reportedBadIndex_ = false;
};

}  // namespace nw
