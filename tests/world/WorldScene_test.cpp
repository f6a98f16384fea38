// A generated world in a scene: a car's ray finds the road where the road is and the terrain
// off it, scenery copies share their shapes, and the object count stays that of the pieces
// and the scenery.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "physics/PhysicsFixture.h"
#include "platform/render/MeshRenderer.h"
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
        const char* tag;  // of what the ray hits first
        float above;      // its height over the road's centre line there
    };
    const Case cases[] = {
        {"main", 50, 0, "Road", 0},        {"main", 300, 0, "Road", 0},  // on a junction
        {"main", 184.5f, 0, "ramp", 1.2f}, {"flyover", 160, 0, "Road", 0},
        {"cross", 400, 0, "Road", 0},  // under the bridge
        {"ring", 60, 0, "Road", 0},        {"main", 50, 30, "Grass", -99},
    };
    for (const Case& c : cases) {
        const Vec3 p = world.road(c.road)->place(c.along, c.offset);
        RaycastHit hit;
        // From just over a road, so a bridge above does not stand in the way; from high over
        // the hills beside one.
        const float over = c.above > -99 ? 3 : 100;
        ASSERT_TRUE(Physics::raycast(p + Vec3{0, over, 0}, {0, -1, 0}, over + 40, hit))
            << c.road << " " << c.along;
        EXPECT_EQ(hit.collider->gameObject().tag(), c.tag) << c.road << " " << c.along;
        if (c.above > -99) {
            EXPECT_NEAR(hit.point.y - p.y, c.above, 0.08f) << c.road << " " << c.along;
        }
    }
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
    // One object per piece, one per item, and the three that hold them.
    EXPECT_EQ(scene().objects().size(), world.pieces.size() + world.scenery.size() + 3);
}

}  // namespace
}  // namespace nw::test
