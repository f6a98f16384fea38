// Navigation: the mesh baked from static colliders as a scene loads, and agents walking
// it around walls, stopping short, holding still, and coping with goals they cannot reach.
#include "support/EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace nw::test {
namespace {

class NavTest : public EngineTest {
protected:
    NavTest() : nav(ensureNavigation(engine)) {}

    static BoxCollider& solid(Scene& s, const std::string& name, Vec3 pos, Vec3 size) {
        GameObject& o = s.create(name);
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider>().size = size;
        return *o.getComponent<BoxCollider>();
    }
    static void ground(Scene& s) { solid(s, "ground", {0, -0.5f, 0}, {40, 1, 40}); }
    static NavMeshAgent& agent(Scene& s, Vec3 pos) {
        GameObject& o = s.create("runner");
        o.transform().setPosition(pos);
        return o.addComponent<NavMeshAgent>();
    }
    // Frames of 1/60 s until `done` or `seconds` pass; returns the seconds taken.
    // Distance along the ground (the mesh floats up to a cell height above it).
    static float across(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }
    template <class F>
    float runUntil(float seconds, F done) {
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            step();
            if (done()) return static_cast<float>(i + 1) / 60;
        }
        return seconds;
    }

    NavigationSystem& nav;
};

TEST_F(NavTest, AgentWalksAroundAWallToItsGoal) {
    NavMeshAgent* a = nullptr;
    build([&](Scene& s) {
        ground(s);
        solid(s, "wall", {0, 1.5f, 0}, {16, 3, 1});  // from x = -8 to 8 across the way
        a = &agent(s, {0, 0, -5});
        a->gameObject().addComponent<BoxCollider>();  // its own body is no obstacle
    });
    EXPECT_EQ(nav.bakeSerial(), 1u);  // baked as the scene loaded
    EXPECT_GT(nav.mesh().polygonCount(), 0);
    Vec3 under;
    EXPECT_TRUE(nav.mesh().samplePosition({0, 0, -5}, {0.05f, 1, 0.05f}, under));
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(a->setDestination(goal));
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    // Around an end of the wall and back: at least 2 * sqrt(8.5² + 5²), not the straight 10 m.
    EXPECT_GT(a->remainingDistance(), 19.0f);
    EXPECT_LT(a->remainingDistance(), 25.0f);

    float widest = 0;
    bool throughWall = false;
    float t = runUntil(20, [&] {
        Vec3 p = a->transform().position();
        widest = std::max(widest, std::fabs(p.x));
        throughWall = throughWall || (std::fabs(p.z) < 0.5f && std::fabs(p.x) < 8);
        return across(p, goal) < 0.05f && a->velocity().magnitude() < 1e-3f;
    });
    EXPECT_LT(across(a->transform().position(), goal), 0.05f);
    EXPECT_FALSE(throughWall);
    EXPECT_GT(widest, 8.3f);  // kept clear of the wall's end by about its radius
    // 20 m or so at 3.5 m/s with a start and a stop.
    EXPECT_GT(t, 5.0f);
    EXPECT_LT(t, 9.0f);
    EXPECT_NEAR(a->remainingDistance(), 0, 0.05f);
    EXPECT_NEAR(a->transform().position().y, 0, 0.02f);  // on the ground, not on the wall
}

TEST_F(NavTest, SpeedAccelerationAndStoppingDistanceShapeTheWalk) {
    struct Case {
        float speed, stopping;
        bool braking;
        float after2sLo, after2sHi;  // metres walked after 2 s
        float stopLo, stopHi;        // final distance to the goal
    };
    for (Case c :
         {Case{5, 0, true, 8.2f, 8.7f, 0, 0.05f}, Case{5, 3, true, 8.2f, 8.7f, 2.95f, 3.1f},
          Case{2, 0, false, 3.5f, 4.0f, 0, 0.05f}}) {
        NavMeshAgent* a = nullptr;
        build([&](Scene& s) {
            ground(s);
            a = &agent(s, {-10, 0, 0});
        });
        a->speed = c.speed;
        a->stoppingDistance = c.stopping;
        a->autoBraking = c.braking;
        a->destination = {10, 0, 0};  // written as a field: planned at the next move
        EXPECT_TRUE(a->pathPending());
        step(120);
        float walked = a->transform().position().x + 10;
        EXPECT_GT(walked, c.after2sLo) << c.speed;
        EXPECT_LT(walked, c.after2sHi) << c.speed;
        EXPECT_NEAR(a->velocity().magnitude(), c.speed, 0.05f);
        // Facing where it walks.
        EXPECT_GT(a->transform().forward().x, 0.99f);
        step(900);
        float left = 10 - a->transform().position().x;
        EXPECT_GE(left, c.stopLo) << c.speed << " " << c.stopping;
        EXPECT_LE(left, c.stopHi) << c.speed << " " << c.stopping;
        EXPECT_LT(a->velocity().magnitude(), 1e-3f);
    }
}

TEST_F(NavTest, StoppedDisabledOrFrozenAgentsStayPut) {
    struct Case {
        const char* what;
        std::function<void(NavMeshAgent&)> hold, release;
    };
    std::vector<Case> cases = {
        {"isStopped", [](NavMeshAgent& a) { a.isStopped = true; },
         [](NavMeshAgent& a) { a.isStopped = false; }},
        {"speed 0", [](NavMeshAgent& a) { a.speed = 0; }, [](NavMeshAgent& a) { a.speed = 3.5f; }},
        {"disabled", [](NavMeshAgent& a) { a.setEnabled(false); },
         [](NavMeshAgent& a) {
             a.setEnabled(true);
             a.setDestination({10, 0, 0});  // a disabled agent forgets its path
         }},
        {"time scale 0", [](NavMeshAgent&) { Time::setTimeScale(0); },
         [](NavMeshAgent&) { Time::setTimeScale(1); }},
    };
    for (const Case& c : cases) {
        NavMeshAgent* a = nullptr;
        build([&](Scene& s) {
            ground(s);
            a = &agent(s, {-10, 0, 0});
        });
        a->setDestination({10, 0, 0});
        step(30);
        c.hold(*a);
        step(60);  // anything still rolling comes to rest
        float x = a->transform().position().x;
        step(60);
        EXPECT_NEAR(a->transform().position().x, x, 1e-4f) << c.what;
        c.release(*a);
        step(60);
        EXPECT_GT(a->transform().position().x, x + 1) << c.what;
    }
}

TEST_F(NavTest, UnreachableGoalLeadsToTheClosestReachablePoint) {
    NavMeshAgent* a = nullptr;
    build([&](Scene& s) {
        ground(s);
        // A closed pen around (10, 0, 0): its inside is mesh the agent cannot reach. The
        // goal lies near its west wall, so the closest reachable point is just outside it.
        solid(s, "penN", {10, 1.5f, 4}, {9, 3, 1});
        solid(s, "penS", {10, 1.5f, -4}, {9, 3, 1});
        solid(s, "penE", {14, 1.5f, 0}, {1, 3, 9});
        solid(s, "penW", {6, 1.5f, 0}, {1, 3, 9});
        a = &agent(s, {-10, 0, 0});
    });
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    step(900);
    Vec3 p = a->transform().position();
    EXPECT_LT(p.x, 6);  // outside the west wall, as close as it gets
    EXPECT_GT(p.x, 4.5f);
    EXPECT_NEAR(p.z, 0, 1.0f);
    // A goal far above the mesh is refused and the old path kept.
    EXPECT_FALSE(a->setDestination({0, 60, 0}));
    EXPECT_TRUE(a->hasPath());
}

TEST_F(NavTest, MovingTheObjectFromCodeRestartsTheWalkFromThere) {
    NavMeshAgent* a = nullptr;
    build([&](Scene& s) {
        ground(s);
        a = &agent(s, {-10, 0, 0});
    });
    a->setDestination({10, 0, 10});
    step(30);
    a->transform().setPosition({15, 0, -15});
    step(1);
    EXPECT_GT(a->transform().position().x, 14.5f);  // not pulled back to where it was
    step(900);
    EXPECT_LT(across(a->transform().position(), {10, 0, 10}), 0.05f);
}

TEST_F(NavTest, SceneWithoutAgentsBakesOnlyWhenAsked) {
    build([&](Scene& s) { ground(s); });
    EXPECT_EQ(nav.bakeSerial(), 0u);
    // Rigidbodies and triggers are not part of the mesh; the ground is.
    GameObject& crate = make("crate");
    crate.addComponent<BoxCollider>().size = {4, 4, 4};
    crate.addComponent<Rigidbody>();
    GameObject& zone = make("zone");
    zone.transform().setPosition({8, 0, 0});
    auto& z = zone.addComponent<BoxCollider>();
    z.size = {4, 4, 4};
    z.isTrigger = true;
    Vec3 on;
    ASSERT_TRUE(nav.mesh().samplePosition({0, 1, 0}, {1, 3, 1}, on));
    EXPECT_EQ(nav.bakeSerial(), 1u);
    EXPECT_NEAR(on.y, 0, 0.25f);
    std::vector<Vec3> corners;
    EXPECT_EQ(nav.mesh().findPath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_EQ(corners.size(), 2u);  // straight through both
}

TEST_F(NavTest, BakeCoversTheAgentsRangeAndGrowsForAnAgentOutsideIt) {
    nav.settings.agentRange = 5;
    NavMeshAgent* far = nullptr;
    build([&](Scene& s) {
        ground(s);
        agent(s, {-12, 0, -12});
        far = &agent(s, {12, 0, 12});
        far->gameObject().setActive(false);
    });
    Vec3 on;
    const Vec3 probe{0.05f, 1, 0.05f};
    EXPECT_TRUE(nav.mesh().samplePosition({-12, 0, -12}, probe, on));
    EXPECT_FALSE(nav.mesh().samplePosition({12, 0, 12}, probe, on));
    EXPECT_EQ(nav.bakeSerial(), 1u);

    far->gameObject().setActive(true);
    EXPECT_TRUE(far->setDestination({-12, 0, -12}));
    EXPECT_EQ(nav.bakeSerial(), 2u);
    EXPECT_TRUE(nav.mesh().samplePosition({12, 0, 12}, probe, on));
    EXPECT_EQ(far->pathStatus(), NavPathStatus::Complete);
}

}  // namespace
}  // namespace nw::test
