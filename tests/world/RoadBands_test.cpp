// Pieces of a road by distance and offset: a ribbon lies across the road between its two
// offsets and faces up, a wall stands upright at its offset even where the road banks, a
// skirt hangs from the road's edge to the height asked, and a stretch over a circuit's seam
// goes on round without a jump.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/world/RoadBands.h"
#include "platform/world/RoadPath.h"

namespace nw {
namespace {

Road bankedLoop() {
    Road r;
    r.closed = true;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        r.points.push_back({{80 * std::sin(a), 2 + std::sin(2 * a), 80 * std::cos(a)}, 14, 8});
    }
    return r;
}

TEST(RoadBands, PiecesFollowTheRoadByDistanceAndOffset) {
    const Road straight{{{{0, 0, 0}, 10, 0}, {{0, 0, 100}, 10, 0}}};
    for (const Road& road : {straight, bankedLoop()}) {
        const RoadPath path(road);
        SCOPED_TRACE(road.closed ? "banked loop" : "straight");
        const RoadStretch span{10, 60};
        MeshPtr ribbon = roadRibbon(path, span, -5, 2, 0.1f, 2);
        ASSERT_FALSE(ribbon->triangles.empty());
        for (size_t i = 0; i < ribbon->vertices.size(); i += 2) {
            // Each row's two vertices, back at the distance they were made for.
            const float d = span.from + (span.to - span.from) * static_cast<float>(i / 2) /
                                            static_cast<float>(ribbon->vertices.size() / 2 - 1);
            const RoadFrame f = path.at(d);
            EXPECT_NEAR(distance(ribbon->vertices[i], f.position + f.right * -5 + f.up * 0.1f), 0,
                        1e-3f);
            EXPECT_NEAR(distance(ribbon->vertices[i + 1], f.position + f.right * 2 + f.up * 0.1f),
                        0, 1e-3f);
        }
        for (size_t t = 0; t < ribbon->triangles.size(); t += 3) {
            const Vec3 a = ribbon->vertices[static_cast<size_t>(ribbon->triangles[t])];
            const Vec3 b = ribbon->vertices[static_cast<size_t>(ribbon->triangles[t + 1])];
            const Vec3 c = ribbon->vertices[static_cast<size_t>(ribbon->triangles[t + 2])];
            // Clockwise seen from above, as the engine's primitives: the face is up.
            EXPECT_GT(cross(b - a, c - a).y, 0) << t;
        }
        MeshPtr wall = roadWall(path, span, 6, 0.8f, 0.4f);
        for (size_t i = 0; i < wall->vertices.size(); i += 4) {
            // Inner foot and top, outer top and foot: upright and 0.8 m tall.
            EXPECT_NEAR(wall->vertices[i + 1].y - wall->vertices[i].y, 0.8f, 1e-4f);
            EXPECT_NEAR(wall->vertices[i + 1].x, wall->vertices[i].x, 1e-4f);
            EXPECT_NEAR(wall->vertices[i + 1].z, wall->vertices[i].z, 1e-4f);
            EXPECT_NEAR(distance(wall->vertices[i], wall->vertices[i + 3]), 0.4f, 1e-3f);
        }
        MeshPtr skirt = roadSkirt(path, span, -7, -0.5f);
        for (size_t i = 0; i < skirt->vertices.size(); i += 2)
            EXPECT_EQ(skirt->vertices[i + 1].y, -0.5f);
    }
}

TEST(RoadBands, AStretchOverACircuitsSeamGoesOnRound) {
    const RoadPath path(bankedLoop());
    const float lap = path.length();
    MeshPtr ribbon = roadRibbon(path, {lap - 20, lap + 20}, -3, 3, 0, 1);
    ASSERT_GE(ribbon->vertices.size(), 80u);
    for (size_t i = 2; i < ribbon->vertices.size(); i += 2)
        EXPECT_LT(distance(ribbon->vertices[i], ribbon->vertices[i - 2]), 1.2f) << i;
    EXPECT_NEAR(distance(ribbon->vertices.back(), path.place(20, 3)), 0, 1e-2f);
}

}  // namespace
}  // namespace nw
