// What the packages' AI drivers read from the markers a level places: the node chain the
// arcade driver follows and the brake zones the physics driver slows down in. Markers
// are the game's own behaviours; they take these roles by also deriving from them.
#pragma once

namespace nw {

class Transform;

// One node of a waypoint chain.
class DriveNode {
public:
    // The node after this one, or null at the end of an open chain.
    virtual Transform* nextDriveNode() const = 0;
    // The driver should be down to its braking speed when it reaches this node.
    virtual bool brakeAtDriveNode() const = 0;

protected:
    ~DriveNode() = default;
};

// A trigger volume inside which a driver holds a lower speed.
class BrakeZoneInfo {
public:
    // km/h
    virtual float zoneTargetSpeed() const = 0;

protected:
    ~BrakeZoneInfo() = default;
};

}  // namespace nw
