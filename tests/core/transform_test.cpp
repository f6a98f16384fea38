// Transforms: world pose through parents with rotation and scale, re-parenting with and
// without keeping the world pose, euler readback, and finding children by path.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"

namespace nw {
namespace {

// Builds small hierarchies and compares world and local poses with values worked out by hand or
// level by level. A child's point goes through its parent's scale, then rotation, then position,
// and the result passes up the chain. Re-parenting changes local pose, activity and sibling order,
// and must leave the tree free of loops. World poses are cached, so the last test changes each
// level after a read and checks that the next read and the world version follow.
class Transforms : public test::EngineTest {};

constexpr float kTol = 1e-4f;

::testing::AssertionResult near(Vec3 a, Vec3 b, float tol = kTol) {
    // Compares the distance between the points, not each component, and on failure prints both,
    // which a plain bool could not.
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult sameAngles(Vec3 a, Vec3 b, float tol = 1e-2f) {
    // Adds the three shortest turns between the angles, so 300 and -60 count as equal and tol
    // bounds the sum. Two different triples for one rotation would still differ here.
    float d = std::fabs(Mathf::deltaAngle(a.x, b.x)) + std::fabs(Mathf::deltaAngle(a.y, b.y)) +
              std::fabs(Mathf::deltaAngle(a.z, b.z));
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(Transforms, WorldPoseGoesThroughTheParents) {
    struct Case {
        const char* name;
        Vec3 parentPos, parentEuler, parentScale, childLocal;
        Vec3 world;
    };
    // In the row with all three, (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and moves to
    // (12, 0, 0). The last row fixes the order: scale first gives (0, 0, 3), then (3, 0, 0);
    // turning first would give (1, 0, 0), which the scale leaves alone.
    const Case cases[] = {
        {"translated", {1, 2, 3}, {}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
        {"turned right", {}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"pitched down", {}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
        {"scaled", {}, {}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        {"all three", {10, 0, 0}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {12, 0, 0}},
        {"scale before rotation", {}, {0, 90, 0}, {1, 1, 3}, {0, 0, 1}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& p = make("P");
        GameObject& k = make("K", &p);
        p.transform().setPosition(c.parentPos);
        p.transform().setEulerAngles(c.parentEuler);
        p.transform().setLocalScale(c.parentScale);
        k.transform().setLocalPosition(c.childLocal);
        EXPECT_TRUE(near(k.transform().position(), c.world));
        EXPECT_TRUE(near(p.transform().transformPoint(c.childLocal), c.world));
        EXPECT_TRUE(near(p.transform().inverseTransformPoint(c.world), c.childLocal));
        // Writing the world position back gives the same local one.
        k.transform().setPosition(c.world);
        EXPECT_TRUE(near(k.transform().localPosition(), c.childLocal));
    }
}

TEST_F(Transforms, RotationsComposeDownTheChain) {
    GameObject& g = make("G");
    GameObject& p = make("P", &g);
    GameObject& k = make("K", &p);
    g.transform().setEulerAngles({0, 90, 0});
    p.transform().setLocalPosition({0, 0, 5});
    p.transform().setLocalEulerAngles({0, 90, 0});
    k.transform().setLocalPosition({0, 0, 1});
    k.transform().setLocalEulerAngles({0, 45, 0});
    // P is 5 along G's forward, which the 90 degree turn points along X. P's own turn makes 180 in
    // the world, so K's step of 1 goes towards -Z, and its yaw is 180 + 45 = 225.
    EXPECT_TRUE(near(p.transform().position(), {5, 0, 0}));
    EXPECT_TRUE(near(k.transform().position(), {5, 0, -1}));
    EXPECT_TRUE(sameAngles(k.transform().eulerAngles(), {0, 225, 0}));
    EXPECT_TRUE(near(k.transform().forward(), Quat::euler(0, 225, 0) * Vec3::forward()));
    // Setting the world rotation of the child leaves its world pose as asked.
    k.transform().setEulerAngles({0, 10, 0});
    // 10 in the world less the parent's 180 is -170, read back as 190.
    EXPECT_TRUE(sameAngles(k.transform().localEulerAngles(), {0, 190, 0}));
    EXPECT_TRUE(near(k.transform().position(), {5, 0, -1}));
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalPose) {
    struct Case {
        bool worldPositionStays;
        // Expected pose of A after the call, first relative to P and then in the world.
        Vec3 local, localEuler, localScale, world, worldEuler;
    };
    // A at (5,0,0) turned 30; P at (1,0,0) turned 90 and scaled 2.
    const Case cases[] = {
        {true, {0, 0, 2}, {0, 300, 0}, {0.5f, 0.5f, 0.5f}, {5, 0, 0}, {0, 30, 0}},
        {false, {5, 0, 0}, {0, 30, 0}, {1, 1, 1}, {1, 0, -10}, {0, 120, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world stays" : "local stays");
        GameObject& a = make("A");
        GameObject& p = make("P");
        a.transform().setPosition({5, 0, 0});
        a.transform().setEulerAngles({0, 30, 0});
        p.transform().setPosition({1, 0, 0});
        p.transform().setEulerAngles({0, 90, 0});
        p.transform().setLocalScale({2, 2, 2});
        // Keeping the world pose, A is (4, 0, 0) from P; undoing P's 90 degree turn gives (0, 0,
        // 4), halved by its scale to (0, 0, 2), with yaw 30 - 90 = -60, or 300. Keeping the local
        // pose, (5, 0, 0) doubles to (10, 0, 0), turns to (0, 0, -10) and lands at (1, 0, -10).
        a.transform().setParent(&p.transform(), c.worldPositionStays);
        EXPECT_EQ(a.transform().parent(), &p.transform());
        EXPECT_TRUE(near(a.transform().localPosition(), c.local));
        EXPECT_TRUE(sameAngles(a.transform().localEulerAngles(), c.localEuler));
        EXPECT_TRUE(near(a.transform().localScale(), c.localScale));
        EXPECT_TRUE(near(a.transform().position(), c.world));
        EXPECT_TRUE(sameAngles(a.transform().eulerAngles(), c.worldEuler));
        // Back to the root keeping the world pose.
        a.transform().setParent(nullptr);
        EXPECT_EQ(a.transform().parent(), nullptr);
        EXPECT_EQ(p.transform().childCount(), 0u);
        EXPECT_TRUE(near(a.transform().localPosition(), c.world));
        EXPECT_TRUE(sameAngles(a.transform().localEulerAngles(), c.worldEuler));
        // Leaving P bakes its scale of 2 into A: 0.5 becomes 1 in the first case, and 1 becomes 2
        // in the second.
        EXPECT_TRUE(near(a.transform().lossyScale(), scale(c.localScale, {2, 2, 2})));
    }
}

TEST_F(Transforms, EulerReadbackIsInZeroTo360) {
    const Vec3 cases[][2] = {
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -1}, {0, 0, 359}},
        {{360, 360, 360}, {0, 0, 0}},
        {{-45, -120, -170}, {315, 240, 190}},
    };
    // Pitches stay within 90 degrees of level after wrapping, as a steeper one can read back as
    // another triple for the same rotation.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c[0].x << ", " << c[0].y << ", " << c[0].z);
        GameObject& o = make("O");
        o.transform().setEulerAngles(c[0]);
        Vec3 e = o.transform().eulerAngles();
        // sameAngles wraps and would accept -30 for 330, so the range is checked by itself; a full
        // turn must come back as 0, not 360.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        EXPECT_TRUE(sameAngles(e, c[1]));
        EXPECT_TRUE(sameAngles(o.transform().localEulerAngles(), c[1]));
    }
}

TEST_F(Transforms, ChildrenInOrderAndFoundByPath) {
    GameObject& root = make("Root");
    GameObject& a = make("a", &root);
    GameObject& b = make("b", &a);
    GameObject& c = make("c", &b);
    GameObject& a2 = make("a", &root);  // same name as the first child
    GameObject& d = make("d", &a2);
    GameObject& e = make("e", &root);
    ASSERT_EQ(root.transform().childCount(), 3u);
    EXPECT_EQ(&root.transform().child(0), &a.transform());
    EXPECT_EQ(&root.transform().child(2), &e.transform());
    EXPECT_EQ(e.transform().siblingIndex(), 2u);

    struct Case {
        const char* path;
        Transform* found;
    };
    // Each part of a path matches direct children, so b alone is not found from the root. a/d is
    // found under the second a, so the search must go on to a later child of the same name when
    // the first leads nowhere.
    const Case cases[] = {
        {"a", &a.transform()}, {"a/b/c", &c.transform()}, {"a/d", &d.transform()}, {"b", nullptr},
        {"a/x", nullptr},      {"a/b/c/z", nullptr},      {"e", &e.transform()},   {"", nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(root.transform().find(k.path), k.found) << k.path;

    EXPECT_TRUE(c.transform().isChildOf(root.transform()));
    EXPECT_FALSE(root.transform().isChildOf(c.transform()));
    EXPECT_EQ(&c.transform().root(), &root.transform());

    // Moving a child re-orders its old and new parents.
    a.transform().setParent(&e.transform());
    // The second a and e are left, so e moves from index 2 to 1; b and c go along with the a that
    // moved.
    EXPECT_EQ(root.transform().childCount(), 2u);
    EXPECT_EQ(e.transform().siblingIndex(), 1u);
    EXPECT_EQ(root.transform().find("e/a/b/c"), &c.transform());
}

TEST_F(Transforms, ParentingUnderOwnDescendantIsRefused) {
    GameObject& a = make("a");
    GameObject& b = make("b", &a);
    GameObject& c = make("c", &b);
    // This would close the loop a, b, c, a, in which a walk up the parents has no end, so the call
    // logs an error and leaves the tree as it was.
    a.transform().setParent(&c.transform());
    EXPECT_TRUE(Log::contains("under its own descendant", LogLevel::Error));
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().parent(), &b.transform());
    // An object counts as below itself here, so this is refused too.
    a.transform().setParent(&a.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(Transforms, ParentActivityFollowsReparenting) {
    GameObject& off = make("off");
    off.setActive(false);
    GameObject& o = make("o");
    record(o, "o").recordFrameHooks = false;
    // Drops what adding the recorder logged; the lists below then hold just what re-parenting
    // causes.
    hooks.clear();
    // The test does not touch o's own active flag; being under an inactive parent is enough to
    // disable it, and leaving that parent enables it again.
    o.transform().setParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(hooks.take(), (std::vector<std::string>{"o.onDisable"}));
    o.transform().setParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_EQ(hooks.take(), (std::vector<std::string>{"o.onEnable"}));
}

// A world pose read once is kept; every change above it (or of it) must show at the next
// read, and the world version must move with it, and only then.
TEST_F(Transforms, ACachedWorldPoseFollowsEveryChangeAbove) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // four transforms as arguments.
        void (*change)(Transform& g, Transform& p, Transform& k, Transform& other);
    };
    const Case cases[] = {
        {"grandparent moved",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.setPosition({4, 0, 0});
         }},
        {"grandparent turned",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.setEulerAngles({0, 90, 0});
         }},
        {"grandparent scaled",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.setLocalScale({2, 2, 2});
         }},
        {"parent turned locally",
         [](Transform&, Transform& p, Transform&, Transform&) {
             p.rotate({0, 0, 30});
         }},
        {"moved under another parent, local kept",
         [](Transform&, Transform&, Transform& k, Transform& other) {
             k.setParent(&other, false);
         }},
        {"its own local pose",
         [](Transform&, Transform&, Transform& k, Transform&) {
             k.setLocalPosition({0, 1, 0});
         }},
        {"grandparent moved twice before a read",
         [](Transform& g, Transform& p, Transform&, Transform&) {
             g.translate({0, 0, 3});
             p.translate({1, 0, 0});
             // The world pose is already out of date from the first move and has not been read
             // since; this change must still show.
             g.translate({0, 0, 3});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& g = make("G").transform();
        Transform& p = make("P", &g.gameObject()).transform();
        Transform& k = make("K", &p.gameObject()).transform();
        Transform& other = make("other").transform();
        other.setPosition({-7, 2, 0});
        other.setEulerAngles({0, -45, 0});
        g.setPosition({1, 2, 3});
        p.setLocalPosition({0, 0, 5});
        p.setLocalEulerAngles({0, 90, 0});
        k.setLocalPosition({0, 0, 1});
        k.setLocalEulerAngles({10, 0, 0});
        Vec3 before = k.position();  // read: now cached
        uint64_t version = k.worldVersion();
        EXPECT_EQ(k.worldVersion(), version);  // nothing moved
        c.change(g, p, k, other);
        // Compared for difference alone; the test asks nothing about the order of versions.
        EXPECT_NE(k.worldVersion(), version);
        // What the chain gives when worked out level by level from the local poses.
        const Transform& up = *k.parent();
        // One case puts k under other, which has no parent, so its local pose is its world pose.
        // Hence the parent is fetched again after the change and each of these values has a
        // fallback.
        Quat upRot =
            up.parent() ? up.parent()->rotation() * up.localRotation() : up.localRotation();
        Vec3 upScale =
            up.parent() ? scale(up.parent()->lossyScale(), up.localScale()) : up.localScale();
        Vec3 upPos =
            up.parent() ? up.parent()->transformPoint(up.localPosition()) : up.localPosition();
        // With G moved to (4, 0, 0), P is at (4, 0, 5) and turned 90, so K's (0, 0, 1) becomes (1,
        // 0, 0) and lands at (5, 0, 5).
        Vec3 expected = upPos + upRot * scale(upScale, k.localPosition());
        EXPECT_TRUE(near(k.position(), expected));
        EXPECT_TRUE(near(k.forward(), upRot * k.localRotation() * Vec3::forward()));
        EXPECT_TRUE(near(k.lossyScale(), scale(upScale, k.localScale())));
        // The expected values are themselves built from world reads higher up, so a stale chain
        // could agree with itself. At least one of position, facing and scale must therefore
        // differ from the start; a given change need not alter all three.
        EXPECT_FALSE(near(k.position(), before) &&
                     near(k.forward(), Quat::euler(10, 90, 0) * Vec3::forward()) &&
                     near(k.lossyScale(), Vec3::one()));
    }
}

}  // namespace
}  // namespace nw
