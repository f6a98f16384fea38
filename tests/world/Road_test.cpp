// Roads from control points: the centre line is continuous in position and direction
// (across control points and a circuit's seam), passes through its points, banks and
// widens as its points say, places things by distance and offset, and its surface mesh
// follows it edge to edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Primitives.h"
#include "platform/world/RoadData.h"
#include "platform/world/RoadMesh.h"
#include "platform/world/RoadPath.h"

namespace nw {
namespace {

Road circle(float radius, int n, bool closed = true) {
    Road r;
    r.closed = closed;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        r.points.push_back({{radius * std::sin(a), 0, radius * std::cos(a)}});
    }
    return r;
}

struct Shape {
    const char* name;
    Road road;
};

std::vector<Shape> shapes() {
    Road straight{{{{0, 0, 0}}, {{0, 0, 100}}}};
    Road climb{{{{0, 0, 0}}, {{0, 5, 60}}, {{30, 18, 120}}, {{90, 25, 140}}}};
    // Uneven spacing and a hairpin: where a uniform spline would loop.
    Road hairpin{{{{0, 0, 0}}, {{0, 0, 80}}, {{6, 0, 86}}, {{12, 0, 80}}, {{12, 0, 0}}}};
    Road ess{{{{0, 0, 0}}, {{20, 0, 40}}, {{-20, 0, 80}}, {{20, 0, 120}}, {{0, 2, 160}}}};
    return {{"straight", straight},
            {"climb", climb},
            {"hairpin", hairpin},
            {"ess", ess},
            {"circuit", circle(100, 8)}};
}

TEST(RoadPath, TheCentreLineIsContinuousInPositionAndDirection) {
    for (const Shape& s : shapes()) {
        RoadPath path(s.road);
        ASSERT_GT(path.length(), 0) << s.name;
        constexpr float h = 0.25f;
        RoadFrame prev = path.at(0);
        for (float d = h; d <= path.length(); d += h) {
            RoadFrame f = path.at(d);
            // No jump: a quarter metre along moves at most a quarter metre.
            EXPECT_LE(distance(prev.position, f.position), h * 1.01f) << s.name << " at " << d;
            // No kink: the heading turns smoothly (the hairpin's 6 m bend included).
            EXPECT_LT(angle(prev.forward, f.forward), 6.0f) << s.name << " at " << d;
            EXPECT_NEAR(f.forward.magnitude(), 1, 1e-4f);
            prev = f;
        }
    }
}

TEST(RoadPath, ItPassesThroughEachPointAndACircuitCloses) {
    for (const Shape& s : shapes()) {
        RoadPath path(s.road);
        for (size_t i = 0; i < s.road.points.size(); ++i)
            EXPECT_LT(distance(path.at(path.distanceOf(i)).position, s.road.points[i].position),
                      0.05f)
                << s.name << " point " << i;
    }
    RoadPath loop(circle(100, 8));
    // Along a circle, close to its true length, and the seam joins in place and heading.
    EXPECT_NEAR(loop.length(), 2 * kPi * 100, 2 * kPi * 100 * 0.01f);
    const RoadFrame end = loop.at(loop.length() - 0.01f), start = loop.at(0);
    EXPECT_LT(distance(end.position, start.position), 0.05f);
    EXPECT_LT(angle(end.forward, start.forward), 0.5f);
    EXPECT_LT(distance(loop.at(loop.length() + 10).position, loop.at(10).position), 1e-3f);
    // An open road stops at its ends.
    RoadPath line(shapes()[0].road);
    EXPECT_EQ(line.at(-5).position, line.at(0).position);
    EXPECT_EQ(line.at(line.length() + 5).position, line.at(line.length()).position);
}

TEST(RoadPath, PlacesByDistanceAndOffsetFromTheCentreLine) {
    struct Case {
        const char* name;
        Road road;
        float along, offset, height;
        Vec3 expected;
        float heading;
    };
    const float r = 100;
    const Case cases[] = {
        {"straight ahead", shapes()[0].road, 50, 0, 0, {0, 0, 50}, 0},
        {"right of the line", shapes()[0].road, 50, 3, 0, {3, 0, 50}, 0},
        {"left of the line, raised", shapes()[0].road, 20, -4, 1, {-4, 1, 20}, 0},
        {"going east", Road{{{{0, 0, 0}}, {{100, 0, 0}}}}, 30, 2, 0, {30, 0, -2}, 90},
        {"on a slope", Road{{{{0, 0, 0}}, {{0, 10, 100}}}}, 100.499f, 0, 0, {0, 10, 100}, 0},
        // A quarter of the way round a clockwise circle from +Z, on the inside lane.
        {"round a circuit", circle(r, 16), kPi * r / 2, 2, 0, {r - 2, 0, 0}, 180},
    };
    for (const Case& c : cases) {
        RoadPath path(c.road);
        const Vec3 p = path.place(c.along, c.offset, c.height);
        EXPECT_LT(distance(p, c.expected), 0.3f)
            << c.name << ": " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_NEAR(std::fmod(path.headingAt(c.along) - c.heading + 540, 360) - 180, 0, 1.5f)
            << c.name;
    }
}

TEST(RoadPath, BankingAndWidthEaseBetweenPointsWithoutOvershoot) {
    Road r{{{{0, 0, 0}, 8, 0}, {{0, 0, 100}, 12, 10}, {{0, 0, 200}, 12, -6}}};
    RoadPath path(r);
    for (size_t i = 0; i < r.points.size(); ++i) {
        const RoadFrame f = path.at(path.distanceOf(i));
        EXPECT_NEAR(f.bank, r.points[i].bank, 0.01f);
        EXPECT_NEAR(f.width, r.points[i].width, 0.01f);
        // The surface tilts by the bank: positive lowers the right edge.
        EXPECT_NEAR(angle(f.up, Vec3::up()), std::fabs(r.points[i].bank), 0.2f);
        EXPECT_NEAR(f.right.y, -std::sin(r.points[i].bank * kDeg2Rad), 1e-3f);
        EXPECT_NEAR(dot(f.up, f.right), 0, 1e-4f);
    }
    float last = -1;
    for (float d = 0; d <= path.distanceOf(1); d += 1) {
        const RoadFrame f = path.at(d);
        EXPECT_GE(f.bank, last - 1e-4f) << "rises steadily to the first bank, at " << d;
        EXPECT_LE(f.bank, 10.0001f);
        EXPECT_GE(f.width, 8 - 1e-4f);
        EXPECT_LE(f.width, 12 + 1e-4f);
        last = f.bank;
    }
}

TEST(RoadMesh, TheSurfaceRunsKerbToKerbAndACircuitHasNoSeam) {
    Road r = circle(60, 12);
    for (auto& p : r.points) p.width = 9;
    RoadPath path(r);
    MeshPtr m = roadSurface(path, 2);
    ASSERT_TRUE(m->valid());
    const size_t rows = m->vertices.size() / 2;
    ASSERT_GT(rows, 100u);
    EXPECT_EQ(m->triangles.size(), (rows - 1) * 6);
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    for (size_t k = 0; k < rows; ++k) {
        const Vec3 left = m->vertices[2 * k], right = m->vertices[2 * k + 1];
        EXPECT_NEAR(distance(left, right), 9, 1e-3f);
        // The left kerb of a clockwise circle is the outside one.
        const float outside = std::hypot(left.x, left.z), inside = std::hypot(right.x, right.z);
        EXPECT_GT(outside, inside);
        EXPECT_GT(m->normals[2 * k].y, 0.99f);
    }
    EXPECT_EQ(m->vertices[0], m->vertices[2 * (rows - 1)]);
    EXPECT_EQ(m->vertices[1], m->vertices[2 * (rows - 1) + 1]);
    // Faces up: every triangle is wound as the engine's own ground plane is.
    auto upward = [](const Mesh& mesh, size_t t) {
        auto v = [&](size_t k) {
            return mesh.vertices[static_cast<size_t>(mesh.triangles[t + k])];
        };
        return cross(v(1) - v(0), v(2) - v(0)).y;
    };
    const bool planeSign = upward(*primitives::plane(), 0) > 0;
    for (size_t t = 0; t < m->triangles.size(); t += 3)
        ASSERT_EQ(upward(*m, t) > 0, planeSign) << "triangle " << t / 3;
}

TEST(RoadData, ARoadFileIsReadAndItsBadValuesReportedInOneLineEach) {
    struct Case {
        const char* text;
        size_t points;  // 0: no road
        const char* line;
    };
    const Case cases[] = {
        {R"({"points": [{"at": [0, 0, 0]}, {"at": [0, 0, 50], "width": 8, "bank": 5}]})", 2, ""},
        {R"({"points": [{"at": [0, 0, 0], "width": 0}, {"at": [0, 0, 50]}]})", 2,
         "hill.json: point 0: field 'width' is out of range (1 to 100); 10 used"},
        {R"({"points": [{"at": [0, 0, 0], "bank": "steep"}, {"at": [0, 0, 50]}]})", 2,
         "hill.json: point 0: field 'bank' is not a number; 0 used"},
        {R"({"points": [{"at": [0, 0, 0]}, {"at": [0, 1e9, 50]}, {"at": [0, 0, 90]}]})", 2,
         "hill.json: point 1: field 'at' is not three numbers from -1000 to 1000; the point "
         "skipped"},
        {R"({"closed": true, "points": [{"at": [0, 0, 0]}, {"at": [0, 0, 50]}]})", 0,
         "hill.json: 2 usable points; a closed road needs 3; no road"},
        {R"({"points": [{"width": 3}, {"at": [0, 0, 50]}]})", 0,
         "hill.json: point 0 has no \"at\"; skipped"},
        {R"([1, 2])", 0, "hill.json: not a road"},
        {R"({"points": )", 0, "hill.json: not a road"},
    };
    for (const Case& c : cases) {
        Log::clear();
        const auto road = readRoad(c.text, "hill.json");
        EXPECT_EQ(road ? road->points.size() : 0u, c.points) << c.text;
        if (*c.line)
            EXPECT_TRUE(Log::contains(c.line, LogLevel::Error)) << c.text;
        else
            EXPECT_TRUE(Log::lines().empty()) << c.text;
    }
}

}  // namespace
}  // namespace nw
