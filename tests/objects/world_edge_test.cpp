// The world has edges: driven flat out in any direction, the car is stopped by the hills
// (the town's own and the ridge round the world) and never reaches the empty plane beyond.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/MissionObjectsFixture.h"

#include "platform/packages/CarPhysics.h"
#include "scenes/WorldBuild.h"

namespace objects_test {
namespace {

class WorldEdge : public MissionObjects {
protected:
    // Free ride, the car put at `from` facing `degrees` (0 is +Z), full throttle for
    // `seconds`; returns where it got to, and keeps how far out it ever got.
    nw::Vec3 driveOut(nw::Vec3 from, float degrees, float seconds) {
        mission({{"Mode", 1}});
        nw::Transform& t = car().transform();
        t.setPosition(from + nw::Vec3{0, 0.6f, 0});
        t.setRotation(nw::Quat::euler(0, degrees, 0));
        body().setVelocity({});
        auto& physics = *car().getComponent<nw::CarPhysics>();
        physics.externalInput = true;
        nw::Vec3 p = from, dir = t.forward();
        reach = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            physics.throttleInput = 1;
            physics.steerInput = 0;
            step(1);
            p = t.position();
            reach = std::max(reach, dot(p - from, dir));
        }
        return p;
    }
    float reach = 0;  // metres, along the starting heading
};

// From open grass near each corner, beyond the town's hills: out across each side of the
// ridge and into its corner.
TEST_F(WorldEdge, FlatOutTowardsEverySideAndCornerTheCarStaysInsideTheRidge) {
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            for (nw::Vec3 dir :
                 {nw::Vec3{sx, 0, 0}, nw::Vec3{0, 0, sz}, nw::Vec3{sx, 0, sz}.normalized()}) {
                nw::Vec3 from{460 * sx, 0, 460 * sz};
                float degrees = std::atan2(dir.x, dir.z) * nw::kRad2Deg;
                SCOPED_TRACE(std::to_string(from.x) + "," + std::to_string(from.z) + " heading " +
                             std::to_string(degrees));
                nw::Vec3 end = driveOut(from, degrees, 30);
                EXPECT_LT(std::fabs(end.x), scenes::kWorldEdge);
                EXPECT_GT(end.z, -scenes::kWorldEdge);
                EXPECT_LT(end.z, scenes::kWorldEdgeNorth);
                EXPECT_GT(end.y, -1) << "on the ground, not fallen off its end";
                EXPECT_GT(reach, 100) << "it drove out to the ridge";
            }
}

TEST_F(WorldEdge, TheTownsHillsAreSolid) {
    // The eastern hill stands on the x axis, 500 m out.
    nw::Vec3 end = driveOut({330, 0, 0}, 90, 20);
    EXPECT_LT(end.x, 500 - 50) << "stopped at the hill's foot";
    EXPECT_GT(end.x, 380) << "after driving up to it";
}

}  // namespace
}  // namespace objects_test
