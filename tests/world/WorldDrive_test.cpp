// A car driven down the generated roads feels no seam: through a crossing, past a T and
// through a tunnel's mouths it neither jolts up or down nor loses speed to something in
// its way, and it stays on its wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"
#include "platform/world/WorldScene.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class WorldDrive : public EngineTest {
protected:
    WorldDrive() { ensurePhysics(engine); }
    GeneratedWorld world;

    struct Run {
        float lowestSpeed = 1e9f, fastestRise = 0, fastestFall = 0, leastUpright = 1;
        float reached = 0;  // metres along the road at the end
    };

    // Drives `road` from `from` to `to` at a steady throttle, steering onto the centre line.
    Run drive(const std::string& road, float from, float to) {
        auto d = readWorldFile(
            std::string(NW_SOURCE_DATA_DIR) + "/../tests/world/worlds/crossroads.json",
            "crossroads.json");
        EXPECT_TRUE(d);
        world = generateWorld(*d);
        const RoadPath& path = *world.road(road);
        CarPhysics* car = nullptr;
        build([&](Scene& s) {
            buildWorldObjects(s, world);
            GameObject& root = buildCar(s, CarSpec{});
            root.transform().setPosition(path.place(from, 0, 0.6f));
            root.transform().setRotation(Quat::euler(0, path.headingAt(from), 0));
            car = root.getComponent<CarPhysics>();
            car->externalInput = true;
        });
        step(25, 0.02f);  // onto its springs
        Run run;
        float along = from;
        bool moving = false;
        for (int i = 0; i < 2000 && along < to; ++i) {
            const Vec3 p = car->transform().position();
            // Where along the road the car is: the nearest point of the centre line ahead.
            for (float s = along; s < along + 3; s += 0.1f)
                if (distance(path.at(s).position, p) < distance(path.at(along).position, p))
                    along = s;
            const RoadFrame f = path.at(along + 8);
            const Vec3 aim = f.position - p;
            const Vec3 fwd = car->transform().forward();
            const float turn = std::atan2(cross(fwd, aim).y, dot(fwd, aim));
            car->steerInput = std::clamp(turn * 2, -1.0f, 1.0f);
            car->throttleInput = car->speed < 60 ? 0.8f : 0;
            step(1, 0.02f);
            const Vec3 v = car->rigidbody()->velocity();
            // Counted once the car is under way and its springs have settled.
            moving = moving || car->speed > 50;
            if (!moving) continue;
            run.lowestSpeed = std::min(run.lowestSpeed, car->speed);
            run.fastestRise = std::max(run.fastestRise, v.y);
            run.fastestFall = std::min(run.fastestFall, v.y);
            run.leastUpright = std::min(run.leastUpright, car->transform().up().y);
        }
        run.reached = along;
        return run;
    }
};

TEST_F(WorldDrive, ThroughACrossingAndPastAT) {
    // The T at 100 and the crossing at 300, either side of the ramp at 170.
    for (const Run& r : {drive("main", 20, 160), drive("main", 200, 330)}) {
        EXPECT_GE(r.reached, 160);
        EXPECT_GT(r.lowestSpeed, 45);
        EXPECT_LT(r.fastestRise, 0.5f);
        EXPECT_GT(r.fastestFall, -0.5f);
        EXPECT_GT(r.leastUpright, 0.98f);
    }
}

TEST_F(WorldDrive, ThroughATunnel) {
    const Run r = drive("cross", 5, 170);  // in at 40, out at 140
    EXPECT_GE(r.reached, 170);
    EXPECT_GT(r.lowestSpeed, 45);
    EXPECT_LT(r.fastestRise, 0.5f);
    EXPECT_GT(r.fastestFall, -0.5f);
    EXPECT_GT(r.leastUpright, 0.98f);
}

}  // namespace
}  // namespace nw::test
