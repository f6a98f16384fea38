// Painted as quads on the road's surface, lifted as its other markings are.
#include "platform/world/StopLines.h"

#include <algorithm>

namespace nw {

namespace {

constexpr float kLift = 0.015f;

Vec3 onRoad(const RoadPath& path, float d, float across) {
    const RoadFrame f = path.at(d);
    return f.position + f.right * across + f.up * kLift;
}

// A triangle wound to show from above.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
    const int v = static_cast<int>(m.vertices.size());
    const bool up = cross(b - a, c - a).y >= 0;
    m.vertices.insert(m.vertices.end(), {a, up ? b : c, up ? c : b});
    m.uv.insert(m.uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}});
    m.triangles.insert(m.triangles.end(), {v, v + 1, v + 2});
}

// The patch of surface from distance d0 to d1 and offset a0 to a1.
void addPatch(Mesh& m, const RoadPath& path, float d0, float d1, float a0, float a1) {
    const Vec3 p00 = onRoad(path, d0, a0), p01 = onRoad(path, d0, a1);
    const Vec3 p10 = onRoad(path, d1, a0), p11 = onRoad(path, d1, a1);
    addTriangle(m, p00, p11, p01);
    addTriangle(m, p00, p10, p11);
}

}  // namespace

Vec2 arrivingLanes(float width, int lanes, int outward) {
    const float hw = width * 0.5f;
    const int n = std::max(lanes, 1);
    // The lanes running back against the road take its left, the rest its right.
    const float boundary = -hw + width * static_cast<float>(n / 2) / static_cast<float>(n);
    const float edge = hw - 0.3f;
    const float clear = 0.15f;
    Vec2 span = outward < 0 ? Vec2{boundary, hw} : Vec2{-hw, boundary};
    span.x = span.x <= -hw + 1e-3f ? -edge : span.x + clear;
    span.y = span.y >= hw - 1e-3f ? edge : span.y - clear;
    return span;
}

void addStopLine(const RoadPath& path, int lanes, const JunctionArm& arm, Mesh& marks) {
    if (arm.paint == JunctionControl::None) return;
    const float back = static_cast<float>(arm.outward);  // from the junction along the arm
    const float near = arm.cut + back * kStopLineSetBack;
    const Vec2 across = arrivingLanes(path.at(near).width, lanes, arm.outward);
    if (across.x >= across.y) return;
    if (arm.paint == JunctionControl::Stop) {
        addPatch(marks, path, near, near + back * kStopLineDepth, across.x, across.y);
        return;
    }
    // Give way: two rows of dashes 0.6 m long, then a triangle pointing at the driver.
    const float dash = 0.6f, gap = 0.3f, row = 0.2f;
    for (int r = 0; r < 2; ++r) {
        const float d0 = near + back * (static_cast<float>(r) * 2 * row);
        for (float a = across.x; a + dash * 0.5f <= across.y; a += dash + gap)
            addPatch(marks, path, d0, d0 + back * row, a, std::min(a + dash, across.y));
    }
    const float mid = (across.x + across.y) * 0.5f;
    const float half = std::min(0.6f, (across.y - across.x) * 0.4f);
    const float base = near + back * 2.5f, tip = base + back * 3.5f;
    addTriangle(marks, onRoad(path, base, mid - half), onRoad(path, base, mid + half),
                onRoad(path, tip, mid));
}

}  // namespace nw
