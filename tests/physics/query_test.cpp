// Ray casts and sphere overlaps.
#include "PhysicsFixture.h"

namespace nw::test {
namespace {

// Asks the physics world what a ray or a sphere meets, and checks the collider named, the distance
// and what is left in the hit after a miss. Colliders just added are queried straight away, while
// those moved later are queried after a step. Most distances follow from box faces, which lie half
// a size from the centre. The last test asks the same questions with no physics world at all.
TEST_F(PhysicsTest, RaycastFindsTheFirstSolidColliderAndSkipsTriggers) {
    auto& zone = box("zone", {0, 0, 3}, {2, 2, 2}, true);
    auto& wall = box("wall", {0, 0, 8}, {2, 2, 2});
    box("behind", {0, 0, 12}, {2, 2, 2});
    RaycastHit hit;
    // The zone spans z 2 to 4 and the wall 7 to 9, so a ray that skips triggers travels 7 m.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 7, 0.05f);
    EXPECT_NEAR(hit.point.z, 7, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The last argument lets triggers count, and the zone is then the nearest.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit, true));
    EXPECT_EQ(hit.collider, &zone);
    // 6.5 m ends short of the wall's face at 7. The hit still held the zone from the call before,
    // so the null collider below shows that a miss clears it.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 6.5f, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 1, 0}, 100, hit));
}

TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfABody) {
    GameObject& car = make("car");
    auto& rb = car.addComponent<Rigidbody>();
    rb.useGravity = false;
    GameObject& front = make("front", &car);
    front.transform().setLocalPosition({0, 0, 2});
    auto& fc = front.addComponent<BoxCollider>();
    GameObject& back = make("back", &car);
    back.transform().setLocalPosition({0, 0, -2});
    auto& bc = back.addComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 2}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, &fc);
    EXPECT_EQ(hit.rigidbody, &rb);
    ASSERT_TRUE(Physics::raycast({0, 5, -2}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, &bc);
    // The box is left at its default size, and its top is expected half a metre above the body's
    // centre.
    EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesIt) {
    auto& a = box("a", {1, 0, 0}, {1, 1, 1});
    auto& b = box("b", {0, 0, 2.2f}, {1, 1, 1}, true);
    box("far", {10, 0, 0}, {1, 1, 1});
    Rigidbody& rb = ball("ball", {-2, 0, 0});
    // The sphere reaches 2 m. Box b's near face is at z 1.7 and the ball's nearest point at x
    // -1.5, so both overlap although their centres lie on or beyond the edge.
    auto found = Physics::overlapSphere({0, 0, 0}, 2);
    EXPECT_EQ(found.size(), 3u);
    for (Collider* c : {static_cast<Collider*>(&a), static_cast<Collider*>(&b),
                        static_cast<Collider*>(rb.getComponent<SphereCollider>())})
        EXPECT_NE(std::find(found.begin(), found.end(), c), found.end()) << c->name();
    // Passing false leaves out triggers, so box b drops from the count.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 2, false).size(), 2u);
    EXPECT_TRUE(Physics::overlapSphere({0, 50, 0}, 1).empty());
}

TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereTouchesAndPassesTheIgnoredBody) {
    box("zone", {0, 0, 3}, {2, 2, 2}, true);
    auto& wall = box("wall", {0, 0, 8}, {2, 2, 2});
    box("beside", {2.2f, 0, 4}, {1, 1, 1});  // its face 1.7 m from the path's centre line
    Rigidbody& own = ball("own", {0, 0, 1}, 0.5f);
    own.useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, hit, &own));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 6.5f, 0.05f);  // the centre stops half a metre short of the face
    // Without ignoring it, the sphere meets the body it starts beside.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.rigidbody, &own);
    // A sphere too wide for the gap beside the path touches the side box first.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 1.8f, {0, 0, 1}, 100, hit, &own));
    EXPECT_EQ(hit.collider->name(), "beside");
    // The sphere needs 6.5 m of travel to touch the wall, so a limit of 6 finds nothing.
    EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 6, hit, &own));
    EXPECT_EQ(hit.collider, nullptr);
    // A zero direction gives no path to sweep and counts as a miss.
    EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 6, hit, &own));
}

TEST_F(PhysicsTest, RaysHitAHugeGroundExactlyEverywhere) {
    // A 2 km ground plane, as the mission has: wheel rays must neither miss it nor land off.
    box("ground", {0, -0.5f, 0}, {3000, 1, 3000});
    steps(1);
    int misses = 0;
    float worst = 0;
    // The uneven strides spread about 500 rays over the plane instead of repeating the same round
    // coordinates.
    for (float z = -1400; z <= 1400; z += 93.7f)
        for (float x = -3; x <= 3; x += 0.37f) {
            RaycastHit hit;
            // The ray starts 0.55 m up and is 0.6 m long, so it passes the surface by only 5 cm,
            // and a ground placed lower than that shows up as a miss.
            if (!Physics::raycast({x, 0.55f, z}, {0, -1, 0}, 0.6f, hit)) {
                ++misses;
                continue;
            }
            // The ground's top is at y 0, so the height of the hit point is itself the error.
            worst = std::max(worst, std::fabs(hit.point.y));
            EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        }
    EXPECT_EQ(misses, 0);
    EXPECT_LT(worst, 1e-3f);
}

// A static collider sleeps in the library: its bounds are refreshed only when it moves, so
// a move by code, its own or an ancestor's, must reach both rays and contacts.
TEST_F(PhysicsTest, MovingAStaticColliderMovesItForQueriesAfterTheNextStep) {
    struct Case {
        const char* name;
        // Each case gets both transforms and moves just one, so the same checks serve a move of
        // the wall and a move of its parent.
        void (*move)(Transform& wall, Transform& holder);
    };
    const Case cases[] = {
        {"itself",
         [](Transform& wall, Transform&) {
             wall.setPosition({0, 0, 9});
         }},
        {"its parent",
         [](Transform&, Transform& holder) {
             holder.setPosition({0, 0, 4});
         }},
        {"its parent, turned about the origin",
         [](Transform&, Transform& holder) {
             holder.rotateAround({0, 0, 0}, {0, 1, 0}, 180);
         }},
    };
    // Expected distance along +Z, in the same order as the cases; a negative one means the wall is
    // no longer ahead. The wall is 1 m deep, so with its centre moved from z 5 to 9 the near face
    // is at 8.5. Half a turn of the parent takes the centre to z -5.
    const float distance[] = {8.5f, 8.5f, -1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Transform* wall = nullptr;
        Transform* holder = nullptr;
        build([&](Scene& s) {
            holder = &s.create("holder").transform();
            GameObject& w = s.create("wall", &holder->gameObject());
            w.transform().setPosition({0, 0, 5});
            w.addComponent<BoxCollider>().size = {2, 2, 1};
            wall = &w.transform();
        });
        // This step settles the wall at its old place first, so what follows is a real move and
        // not part of its setup.
        steps(1);
        cases[i].move(*wall, *holder);
        steps(1);
        RaycastHit hit;
        bool ahead = Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit);
        if (distance[i] < 0) {
            EXPECT_FALSE(ahead);  // behind now
            ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
            EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
        } else {
            ASSERT_TRUE(ahead);
            EXPECT_NEAR(hit.distance, distance[i], 0.01f);
        }
        // A ball dropped where the wall now is lands on it.
        GameObject& ball = make("ball");
        // The drop point is read after the move, so it suits all the cases. The wall's top is at y
        // 1 and the ball's radius is 0.3, so it rests at 1.3.
        ball.transform().setPosition(wall->position() + Vec3{0, 3, 0});
        ball.addComponent<SphereCollider>().radius = 0.3f;
        ball.addComponent<Rigidbody>();
        steps(100);
        EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.1f);
    }
}

TEST(PhysicsWithoutWorld, QueriesFindNothing) {
    Log::setEcho(false);
    // A plain TEST with its own engine, because the PhysicsTest fixture would create a physics
    // world in its constructor.
    Engine engine;
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 10).empty());
}

}  // namespace
}  // namespace nw::test
