// The arcade car package's AI driver: follows a chain of waypoint nodes (each carrying a
// DriveNode marker), slowing for corners and to its braking speed at braking nodes, and
// backs out when it gets stuck. It writes the ArcadeCar's inputs every physics step;
// switched off, it lets go of the throttle and holds the handbrake.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace nw {

class ArcadeCar;

class ArcadeCarAI final : public Behaviour {
public:
    Ref<Transform> currentNode;  // the node driven to; the chain goes on from its marker
    float topSpeed = 0;          // km/h; 0: nine tenths of the car's LimitForwardSpeed
    float brakeSpeed = 50;       // km/h to be down to at a braking node
    float cornerGrip = 6;        // m/s² of sideways grip the driver plans its bends with
    float deceleration = 5;      // m/s² the driver plans its braking with
    float crawlSpeed = 30;       // km/h while the car points far away from its node
    float reachDistance = 6;     // metres: a node this near counts as reached
    float lookAhead = 14;        // metres: within this the aim blends toward the node after
    // km/h the driver is held under for now, by whoever watches the road ahead (a car in
    // front); 0 stops it on its brakes; below 0, no hold.
    float holdSpeed = -1;
    int nodesPassed = 0;

    // The car reached the last node of an open chain and stands on its brakes.
    bool finished() const { return finished_; }
    // The speed the driver is aiming for at the moment, km/h.
    float wantedSpeed() const { return wanted_; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    float speedAt(Vec3 from, const Transform& node, const Transform* next, float top) const;
    Ref<ArcadeCar> car_;
    Vec3 legStart_;
    float wanted_ = 0;
    float stuckTime_ = 0, reverseTime_ = 0;
    bool finished_ = false;
};

}  // namespace nw
