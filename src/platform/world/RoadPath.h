// Roads as splines: control points with a height (their y), a width and a banking angle,
// joined by a centripetal Catmull-Rom curve that passes through every point with no cusps
// or loops. Width and banking ease between points (never past either value). Everything on
// a road is placed by distance along its centre line and offset from it.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace nw {

struct RoadPoint {
    Vec3 position;
    float width = 10;  // metres, kerb to kerb
    float bank = 0;    // degrees about the direction of travel; positive lowers the right edge
};

struct Road {
    std::vector<RoadPoint> points;
    bool closed = false;  // the last point joins the first (a circuit)
};

// The road at one distance: where the centre line is and which way it runs.
struct RoadFrame {
    Vec3 position;
    Vec3 forward;  // along the road
    Vec3 right;    // across it, tilted by the banking
    Vec3 up;       // the surface normal
    float width = 0;
    float bank = 0;  // degrees
};

class RoadPath {
public:
    // At least two points (a closed road: three); fewer give a road of length 0.
    explicit RoadPath(Road road);

    const Road& road() const { return road_; }
    float length() const { return length_; }
    bool closed() const { return road_.closed; }
    // Distances past the ends stop at them on an open road and go round a closed one.
    RoadFrame at(float distance) const;
    // The point `offset` metres right of the centre line (left when negative) and
    // `height` above the surface.
    Vec3 place(float distance, float offset, float height = 0) const;
    // Degrees about Y of the road's heading there (0 is +Z, 90 is +X).
    float headingAt(float distance) const;
    // How far along the road control point `i` lies.
    float distanceOf(size_t i) const;

private:
    struct Sample {
        float distance;
        Vec3 position, tangent;
        float width, bank;
    };
    float wrap(float distance) const;

    Road road_;
    std::vector<Sample> samples_;
    std::vector<float> pointDistance_;
    float length_ = 0;
};

}  // namespace nw
