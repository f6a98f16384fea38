// The world has edges: driven flat out in any direction, the car is stopped by the hills
// (the world's own and the generator's rim along its border, with the walls behind it)
// and never leaves the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objects/MissionObjectsFixture.h"

#include "platform/packages/CarPhysics.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelPlace.h"
#include "scenes/WorldCache.h"

namespace objects_test {
namespace {

class WorldEdge : public MissionObjects {
protected:
    // Career level `level`, the car put at `from` facing `degrees` (0 is +Z), full throttle
    // for `seconds`; returns where it got to, and keeps how far out it ever got.
    nw::Vec3 driveOut(int level, nw::Vec3 from, float degrees, float seconds) {
        mission({{"LevelNo", level}});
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
    static std::shared_ptr<const scenes::GeneratedWorld> worldOfLevel(int level) {
        return scenes::generatedWorld(
            scenes::worldPlan(scenes::worldOf(scenes::loadLevels()[static_cast<size_t>(level)])));
    }
    float reach = 0;  // metres, along the starting heading
};

// In every shipped world (driven through a career level of each), from 160 m in from each
// corner of its border: out across each side and into the corner.
TEST_F(WorldEdge, FlatOutTowardsEverySideAndCornerTheCarStaysInsideTheWorld) {
    build([](nw::Scene&) {});
    std::vector<std::string> seen;
    const auto levels = scenes::loadLevels();
    for (int level = 0; level < 20; ++level) {
        // A race is closed in by its circuit's barriers, and its car held by the lights.
        if (!levels[static_cast<size_t>(level)].content.circuit.empty()) continue;
        const std::string name = scenes::worldOf(levels[static_cast<size_t>(level)]);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        const auto world = worldOfLevel(level);
        const scenes::Area e = world->border;
        // Among mountains the slopes stop the car before the rim does.
        const bool open = world->plan->world.data.terrain.hills <= 10;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                for (nw::Vec3 dir :
                     {nw::Vec3{sx, 0, 0}, nw::Vec3{0, 0, sz}, nw::Vec3{sx, 0, sz}.normalized()}) {
                    const float x = sx < 0 ? e.x0 + 160 : e.x1 - 160;
                    const float z = sz < 0 ? e.z0 + 160 : e.z1 - 160;
                    nw::Vec3 from{x, world->land.terrain.heightAt(x, z), z};
                    float degrees = std::atan2(dir.x, dir.z) * nw::kRad2Deg;
                    SCOPED_TRACE(name + " from " + std::to_string(from.x) + "," +
                                 std::to_string(from.z) + " heading " + std::to_string(degrees));
                    nw::Vec3 end = driveOut(level, from, degrees, 30);
                    EXPECT_TRUE(e.contains(end.x, end.z));
                    EXPECT_GT(end.y, world->land.terrain.heightAt(end.x, end.z) - 1)
                        << "on the ground, not fallen off its end";
                    if (open) {
                        EXPECT_GT(reach, 60) << "it drove out to the rim";
                    }
                }
    }
    EXPECT_GE(seen.size(), 5u) << "the career is driven in five worlds";
}

// A hill of the town's own, driven at across open ground, stops the car at its foot.
TEST_F(WorldEdge, TheWorldsHillsAreSolid) {
    build([](nw::Scene&) {});
    const auto world = worldOfLevel(0);
    // The first hill with no tree or rock between it and a start 50 m out from its foot.
    const scenes::SceneryPiece* hill = nullptr;
    nw::Vec3 from;
    for (const auto& p : world->extras) {
        if (p.shape != scenes::ExtraShape::Hill) continue;
        nw::Vec3 in = nw::Vec3{-p.position.x, 0, -p.position.z}.normalized();
        nw::Vec3 start = p.position + in * (p.size.x / 2 + 50);
        bool clear = true;
        auto check = [&](nw::Vec3 q) {
            nw::Vec3 rel = q - start;
            float along = -dot(rel, in);
            float across = (rel + in * along).magnitude();
            if (along > -10 && along < 60 && across < 12) clear = false;
        };
        for (const auto& q : world->land.scenery) check(q.position);
        for (const auto& q : world->extras)
            if (q.shape == scenes::ExtraShape::Prefab) check(q.position);
        if (clear) {
            hill = &p;
            from = start;
            break;
        }
    }
    ASSERT_NE(hill, nullptr) << "the town has a hill in the open";
    from.y = world->land.terrain.heightAt(from.x, from.z);
    nw::Vec3 to = hill->position - from;
    nw::Vec3 end = driveOut(0, from, std::atan2(to.x, to.z) * nw::kRad2Deg, 20);
    const float left =
        nw::distance(nw::Vec3{end.x, 0, end.z}, nw::Vec3{hill->position.x, 0, hill->position.z});
    EXPECT_GT(left, hill->size.x / 2 - 3) << "stopped at the hill's foot";
    EXPECT_LT(left, hill->size.x / 2 + 25) << "after driving up to it";
}

}  // namespace
}  // namespace objects_test
