// Grouped static colliders answer rays, contacts and changes exactly as colliders alone.
#include "PhysicsFixture.h"

namespace nw::test {
namespace {

class GroupTest : public PhysicsTest {
protected:
    // A row of grouped posts 3 m apart along X, across two patches of ground.
    std::vector<BoxCollider*> posts(int n) {
        std::vector<BoxCollider*> out;
        for (int i = 0; i < n; ++i) {
            BoxCollider& c = box("post" + std::to_string(i), {3.0f * i + 30, 1, 0}, {1, 2, 1});
            c.grouped = true;
            out.push_back(&c);
        }
        return out;
    }
    // The collider a ray straight down onto post i's place hits, or null.
    Collider* below(int i) {
        RaycastHit hit;
        if (!Physics::raycast({3.0f * i + 30, 10, 0}, {0, -1, 0}, 20, hit)) return nullptr;
        EXPECT_NEAR(hit.point.y, 2, 1e-3f);
        return hit.collider;
    }
};

TEST_F(GroupTest, RaysNameEachPostAndChangesTouchOnlyTheirOwn) {
    std::vector<BoxCollider*> p = posts(24);  // 69 m of posts: more than one group
    steps(1);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(below(i), p[i]) << i;

    // Leaving a group moves its last child into the gap: every post must still be itself.
    p[3]->setEnabled(false);
    destroy(p[10]->gameObject());
    steps(1);
    for (int i = 0; i < 24; ++i)
        if (i == 3 || i == 10)
            EXPECT_EQ(below(i), nullptr) << i;
        else
            EXPECT_EQ(below(i), p[i]) << i;

    // Moved far off, into another patch: found there, gone from here.
    p[5]->transform().setPosition({500, 1, 0});
    p[3]->setEnabled(true);
    steps(1);
    EXPECT_EQ(below(5), nullptr);
    EXPECT_EQ(below(3), p[3]);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({500, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, p[5]);
}

TEST_F(GroupTest, ABallLandsOnAGroupedPostAndIsToldWhichOne) {
    std::vector<BoxCollider*> p = posts(6);
    Rigidbody& b = ball("ball", {3.0f * 4 + 30, 4, 0});
    auto& probe = b.gameObject().addComponent<PhysicsProbe>();
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 2.5f, 0.02f) << "resting on top of the post";
    ASSERT_EQ(probe.collisions, 1);
    EXPECT_EQ(probe.seen[0].collider, p[4]);
    EXPECT_EQ(Physics::overlapSphere({3.0f * 2 + 30, 1, 0}, 0.2f), std::vector<Collider*>{p[2]});
}

TEST_F(GroupTest, WhatRestsOnAPostFallsWhenItGoes) {
    std::vector<BoxCollider*> p = posts(3);
    Rigidbody& b = ball("ball", {3.0f * 1 + 30, 2.5f, 0});
    steps(200);
    ASSERT_TRUE(b.isSleeping());
    p[1]->setEnabled(false);
    steps(30);
    EXPECT_LT(b.transform().position().y, 2.0f);
}

}  // namespace
}  // namespace nw::test
