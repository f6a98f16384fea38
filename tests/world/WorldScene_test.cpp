// A generated world in a scene: a car's ray finds the road where the road is and the terrain
// off it, scenery copies share their shapes, and the object count stays that of the pieces
// and the scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "physics/PhysicsFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/Terrain.h"
#include "platform/world/TerrainShape.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"
#include "platform/world/WorldScene.h"

namespace nw::test {
namespace {

class WorldScene : public PhysicsTest {
protected:
    GeneratedWorld world;
    GameObject* root = nullptr;

    void SetUp() override {
        PhysicsTest::SetUp();
        auto d = readWorldFile(
            std::string(NW_SOURCE_DATA_DIR) + "/../tests/world/worlds/crossroads.json",
            "crossroads.json");
        ASSERT_TRUE(d);
        world = generateWorld(*d);
        build([&](Scene& s) { root = &buildWorldObjects(s, world); });
        steps(1);
    }
};

TEST_F(WorldScene, RaysDownFindTheRoadTheRampAndTheGround) {
    struct Case {
        const char* road;
        float along, offset;
        float over;       // metres over the centre line the ray starts (under a bridge: low)
        const char* tag;  // of what it hits first
        float above;      // the hit's height over the centre line (kAny: the hills')
    };
    constexpr float kAny = -99;
    const Case cases[] = {
        {"main", 50, 0, 3, "Road", 0},
        {"main", 300, 0, 3, "Road", 0},  // on a junction
        {"main", 184.5f, 0, 3, "ramp", 1.2f},
        {"flyover", 160, 0, 3, "Road", 0},
        {"cross", 400, 0, 3, "Road", 0},            // under the bridge
        {"cross", 90, 0, 3, "Road", 0},             // in the tunnel
        {"cross", 90, 0, 30, "Grass", kTunnelTop},  // on the ground over it
        {"ring", 60, 0, 3, "Road", 0},
        {"main", 50, 30, 100, "Grass", kAny},
        {"ring", 60, 40, 100, "Grass", kAny},
    };
    for (const Case& c : cases) {
        const Vec3 p = world.road(c.road)->place(c.along, c.offset);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(p + Vec3{0, c.over, 0}, {0, -1, 0}, c.over + 40, hit))
            << c.road << " " << c.along;
        EXPECT_EQ(hit.collider->gameObject().tag(), c.tag) << c.road << " " << c.along;
        const float expected = c.above == kAny ? world.terrain.heightAt(p.x, p.z) - p.y : c.above;
        EXPECT_NEAR(hit.point.y - p.y, expected, 0.08f) << c.road << " " << c.along;
    }
}

TEST_F(WorldScene, TheWorldEndsInARimAndWallsAtTheTerrainsBorder) {
    const HeightField& t = world.terrain;
    const float span = t.cell * static_cast<float>(t.columns - 1);
    const Vec3 mid{t.origin.x + span * 0.5f, 0, t.origin.y + span * 0.5f};
    struct Case {
        const char* side;
        Vec3 outward;
    };
    const Case cases[] = {
        {"north", {0, 0, 1}}, {"south", {0, 0, -1}}, {"east", {1, 0, 0}}, {"west", {-1, 0, 0}}};
    for (const Case& c : cases) {
        // The ground climbs towards the border by about the rim's height...
        const Vec3 in = mid + c.outward * (span * 0.5f - kRimWidth - 5);
        const Vec3 edge = mid + c.outward * (span * 0.5f - 2);
        EXPECT_GT(t.heightAt(edge.x, edge.z) - t.heightAt(in.x, in.z), 30 - 14 - 1) << c.side;
        // ...and a car driven on over it meets a wall.
        const Vec3 from = edge + Vec3{0, t.heightAt(edge.x, edge.z) + 3, 0};
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(from, c.outward, 20, hit)) << c.side;
        EXPECT_EQ(hit.collider->gameObject().name(), "edges") << c.side;
    }
}

TEST_F(WorldScene, WhatFallsIntoTheLakeIsInATriggerTaggedWaterAndOnTheRoadIsNot) {
    struct Case {
        const char* where;
        Vec3 at;
        bool wet;
    };
    const Case cases[] = {{"the lake's middle", {-130, 4, 130}, true},
                          {"the lake's far end", {-170, 4, 180}, true},
                          {"the main road", world.road("main")->place(50, 0, 3), false}};
    std::vector<PhysicsProbe*> probes;
    for (const Case& c : cases)
        probes.push_back(&ball(c.where, c.at).gameObject().addComponent<PhysicsProbe>());
    steps(100);
    for (size_t i = 0; i < probes.size(); ++i) {
        const bool entered = std::find(probes[i]->order.begin(), probes[i]->order.end(),
                                       "enter:water: lake") != probes[i]->order.end();
        EXPECT_EQ(entered, cases[i].wet) << cases[i].where;
    }
    GameObject* lake = scene().findAny("water: lake");
    ASSERT_TRUE(lake);
    EXPECT_EQ(lake->tag(), "water");
}

TEST_F(WorldScene, TheTerrainCollidesAsHeightFieldsExceptWhereATunnelOpensIt) {
    int fields = 0, meshes = 0;
    for (const WorldPiece& p : world.pieces) {
        if (!p.terrainChunk) continue;
        GameObject* o = scene().findAny(p.name);
        ASSERT_TRUE(o) << p.name;
        bool open = false;
        for (int r = p.r0; r < p.r1; ++r)
            for (int c = p.c0; c < p.c1; ++c) open = open || world.terrain.hole(c, r);
        EXPECT_EQ(o->getComponent<HeightFieldCollider>() != nullptr, !open) << p.name;
        EXPECT_EQ(o->getComponent<MeshCollider>() != nullptr, open) << p.name;
        (open ? meshes : fields)++;
    }
    EXPECT_GT(fields, 0);
    EXPECT_GT(meshes, 0);
}

TEST_F(WorldScene, CopiesOfAShapeShareOneMeshAndOneMaterial) {
    GameObject* scenery = nullptr;
    for (Transform* child : root->transform().children())
        if (child->gameObject().name() == "scenery") scenery = &child->gameObject();
    ASSERT_TRUE(scenery);
    std::set<const Mesh*> meshes;
    std::set<const Material*> materials;
    size_t items = 0;
    for (Transform* t : scenery->transform().children()) {
        auto* r = t->gameObject().getComponent<MeshRenderer>();
        ASSERT_TRUE(r);
        meshes.insert(r->mesh.get());
        materials.insert(r->sharedMaterial().get());
        ++items;
    }
    EXPECT_EQ(items, world.scenery.size());
    EXPECT_LE(meshes.size(), 6u * kSceneryVariants);
    EXPECT_EQ(materials.size(), 1u);
    // One object per piece, one per item, one per water's trigger, the edges and the three
    // that hold them.
    EXPECT_EQ(scene().objects().size(),
              world.pieces.size() + world.scenery.size() + world.water.size() + 4);
}

}  // namespace
}  // namespace nw::test
