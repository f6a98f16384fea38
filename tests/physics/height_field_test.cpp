// Height-field colliders: rays land on the surface the terrain mesh draws (the same split of
// each cell), wherever the object stands and however it is scaled; a ball comes to rest on
// it; a field that is not whole is no shape; the navigation input has its triangles.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/nav/Navigation.h"
#include "platform/world/Terrain.h"

namespace nw::test {
namespace {

class HeightFieldTest : public PhysicsTest {
protected:
    // A bumpy 9 x 7 field whose cells lean both ways, so a wrong diagonal shows.
    HeightField field() {
        HeightField f;
        f.origin = {0, 0};
        f.cell = 2;
        f.columns = 9;
        f.rows = 7;
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.columns; ++c)
                f.heights.push_back(((c * 7 + r * 3) % 5) * 0.6f + (c == 4 && r == 3 ? 3.0f : 0));
        return f;
    }
    HeightFieldCollider& place(const HeightField& f, Vec3 at, Vec3 scale = {1, 1, 1}) {
        GameObject& o = make("ground");
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        auto& c = o.addComponent<HeightFieldCollider>();
        c.columns = f.columns;
        c.rows = f.rows;
        c.cell = f.cell;
        c.heights = f.heights;
        return c;
    }
};

TEST_F(HeightFieldTest, RaysLandOnTheSurfaceTheTerrainMeshDraws) {
    const HeightField f = field();
    struct Case {
        const char* name;
        Vec3 at, scale;
    };
    const Case cases[] = {{"at the origin", {0, 0, 0}, {1, 1, 1}},
                          {"moved", {-30, 5, 12}, {1, 1, 1}},
                          {"scaled", {0, 0, 0}, {2, 1.5f, 2}}};
    for (const Case& c : cases) {
        build([](Scene&) {});
        place(f, c.at, c.scale);
        steps(1);
        for (float x = 0.3f; x < 16; x += 1.37f)
            for (float z = 0.2f; z < 12; z += 1.13f) {
                const Vec3 p = c.at + Vec3{x * c.scale.x, 0, z * c.scale.z};
                RaycastHit hit;
                ASSERT_TRUE(Physics::raycast(p + Vec3{0, 50, 0}, {0, -1, 0}, 100, hit))
                    << c.name << " at " << x << ", " << z;
                EXPECT_NEAR(hit.point.y, c.at.y + f.heightAt(x, z) * c.scale.y, 2e-3f)
                    << c.name << " at " << x << ", " << z;
            }
    }
}

TEST_F(HeightFieldTest, ABallComesToRestOnIt) {
    const HeightField f = field();
    place(f, {0, 0, 0});
    Rigidbody& b = ball("ball", {3, 6, 9}, 0.5f);
    steps(250);
    EXPECT_LT(b.velocity().magnitude(), 0.2f);
    const Vec3 p = b.transform().position();
    EXPECT_GT(p.y, f.heightAt(p.x, p.z) + 0.3f);
    EXPECT_LT(p.y, f.heightAt(p.x, p.z) + 1.0f);
}

TEST_F(HeightFieldTest, AFieldThatIsNotWholeIsNoShape) {
    HeightField f = field();
    f.heights.pop_back();
    place(f, {0, 0, 0});
    HeightField g = field();
    g.heights[5] = std::nanf("");
    place(g, {40, 0, 0});
    steps(1);
    EXPECT_FALSE(Physics::raycast({5, 50, 5}, {0, -1, 0}, 100));
    EXPECT_FALSE(Physics::raycast({45, 50, 5}, {0, -1, 0}, 100));
}

TEST_F(HeightFieldTest, TheNavigationInputHasItsTriangles) {
    const HeightField f = field();
    place(f, {10, 0, 0});
    steps(1);
    const NavGeometry geo = gatherStaticGeometry(engine);
    ASSERT_EQ(geo.triangles.size(), static_cast<size_t>(2 * 8 * 6 * 3));
    EXPECT_EQ(geo.vertices[0], (Vec3{10, f.point(0, 0), 0}));
    EXPECT_EQ(geo.vertices.back(), (Vec3{26, f.point(8, 6), 12}));
}

}  // namespace
}  // namespace nw::test
