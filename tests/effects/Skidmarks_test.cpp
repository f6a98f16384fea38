// The skid-mark field: sections chained into strips, the ring buffer's overwrite, the
// mesh laid out quad by quad, the feeder's slide threshold and intensity, feeders given
// only to the wheels present at the first late frame, and a rebuild that stops allocating.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "arcade/DrivingFixture.h"
#include "effects/AllocationCounter.h"
#include "game/camera/Skidmarks1.h"
#include "game/camera/WheelSkidmarks1.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"

namespace nw::test {
namespace {

using game::Skidmarks1;
using game::WheelSkidmarks1;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class SkidmarksTest : public DrivingTest {
protected:
    Skidmarks1* field = nullptr;

    void SetUp() override {
        build([&](Scene& s) {
            GameObject& o = s.create("skidmarks");
            o.transform().setPosition({3, 1, 2});  // moved to the origin before its first frame
            field = &o.addComponent<Skidmarks1>();
        });
        step(1);
    }
    // Rebuilds the mesh as the late frame does.
    const Mesh& rebuilt() {
        step(1);
        return *field->mesh();
    }
    // A straight strip along +Z, one section a metre, at x.
    int strip(float x, int sections, int last = -1, float z0 = 0) {
        for (int i = 0; i < sections; ++i)
            last = field->AddSkidMark({x, 0, z0 + static_cast<float>(i)}, Vec3::up(), 0.5f, last);
        return last;
    }
};

TEST_F(SkidmarksTest, TheFieldSitsAtTheOriginWithAnEmptyMeshOfItsOwn) {
    EXPECT_EQ(field->transform().position(), Vec3::zero());
    ASSERT_TRUE(field->mesh());
    EXPECT_TRUE(field->mesh()->vertices.empty());
    EXPECT_EQ(field->sections().size(), 1024u);
}

TEST_F(SkidmarksTest, TwoSectionsDrawAZeroLengthQuadAtTheSecondAndTheThirdGivesTheFirstVisible) {
    EXPECT_EQ(field->AddSkidMark({0, 0, 0}, Vec3::up(), 0.5f, -1), 0);
    EXPECT_EQ(field->AddSkidMark({0, 0, 1}, Vec3::up(), 0.5f, 0), 1);
    const Mesh& two = rebuilt();
    ASSERT_EQ(two.vertices.size(), 4u);
    // Both ends of the quad at the second section's centre: x across is -X for travel +Z.
    expectNear(two.vertices[0], two.vertices[2]);
    expectNear(two.vertices[1], two.vertices[3]);
    expectNear(two.vertices[0], {-0.1375f, 0.02f, 1});
    expectNear(two.vertices[1], {0.1375f, 0.02f, 1});

    field->AddSkidMark({0, 0, 2}, Vec3::up(), 0.5f, 1);
    const Mesh& three = rebuilt();
    ASSERT_EQ(three.vertices.size(), 8u);
    expectNear(three.vertices[4], {-0.1375f, 0.02f, 1});
    expectNear(three.vertices[6], {-0.1375f, 0.02f, 2});
}

TEST_F(SkidmarksTest, MeshArraysFollowTheQuadLayout) {
    field->AddSkidMark({0, 0, 0}, Vec3::up(), 0.3f, -1);
    field->AddSkidMark({0, 0, 1}, Vec3::up(), 0.6f, 0);
    Vec3 tilted = Vec3{0, 1, 1}.normalized();
    field->AddSkidMark({0, 0, 2}, tilted, 0.9f, 1);
    const Mesh& m = rebuilt();
    ASSERT_EQ(m.vertices.size(), 8u);
    ASSERT_EQ(m.normals.size(), 8u);
    ASSERT_EQ(m.tangents.size(), 8u);
    ASSERT_EQ(m.colors.size(), 8u);
    ASSERT_EQ(m.uv.size(), 8u);
    const std::vector<int> tris = {0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5};
    EXPECT_EQ(m.triangles, tris);

    // Segment 1 (v = 4): from section 1 (p) to section 2 (c).
    const auto& p = field->sections()[1];
    const auto& c = field->sections()[2];
    expectNear(c.pos, Vec3{0, 0, 2} + tilted * 0.02f);
    const struct {
        size_t v;
        Vec3 pos, normal;
        float alpha;
        Vec2 uv;
    } rows[] = {{4, p.posl, p.normal, 0.6f, {0, 0}},
                {5, p.posr, p.normal, 0.6f, {1, 0}},
                {6, c.posl, c.normal, 0.9f, {0, 1}},
                {7, c.posr, c.normal, 0.9f, {1, 1}}};
    for (const auto& r : rows) {
        SCOPED_TRACE("vertex " + std::to_string(r.v));
        expectNear(m.vertices[r.v], r.pos);
        expectNear(m.normals[r.v], r.normal);
        EXPECT_EQ(m.colors[r.v], (Color{0, 0, 0, r.alpha}));
        EXPECT_EQ(m.uv[r.v], r.uv);
        const Tangent& want = r.v < 6 ? p.tangent : c.tangent;
        EXPECT_FLOAT_EQ(m.tangents[r.v].x, want.x);
        EXPECT_FLOAT_EQ(m.tangents[r.v].w, 1);
    }
    // The edges straddle the centre by half the width, across the travel and the normal.
    EXPECT_NEAR(distance(c.posl, c.posr), 0.275f, 1e-5f);
    EXPECT_NEAR(dot(c.posl - c.posr, c.normal), 0, 1e-5f);
    // The first segment's start took the second section's edges and tangent.
    expectNear(m.vertices[0], p.posl);
    EXPECT_EQ(m.colors[0].a, 0.3f);
}

TEST_F(SkidmarksTest, NegativeIntensityAddsNothingAndOneAboveIsCapped) {
    EXPECT_EQ(field->AddSkidMark({}, Vec3::up(), -0.1f, -1), -1);
    EXPECT_EQ(field->markCount(), 0);
    EXPECT_EQ(rebuilt().vertices.size(), 0u);
    EXPECT_EQ(field->AddSkidMark({}, Vec3::up(), 7, -1), 0);
    EXPECT_EQ(field->sections()[0].intensity, 1.0f);
}

TEST_F(SkidmarksTest, ANumberNeverHandedOutStartsANewStripInsteadOfReadingOutsideTheRing) {
    field->AddSkidMark({0, 0, 0}, Vec3::up(), 0.5f, -1);
    for (int bogus : {-7, -2, 5000}) {
        int n = field->AddSkidMark({0, 0, 1}, Vec3::up(), 0.5f, bogus);
        EXPECT_EQ(field->sections()[static_cast<size_t>(n)].lastIndex, -1) << bogus;
    }
    // The next number not yet handed out is as unknown as any later one.
    int next = field->markCount();
    int n = field->AddSkidMark({0, 0, 2}, Vec3::up(), 0.5f, next);
    EXPECT_EQ(field->sections()[static_cast<size_t>(n)].lastIndex, -1);
}

TEST_F(SkidmarksTest, ARingOfNoSlotsIsLoggedAndHoldsOneSection) {
    size_t before = Log::lines().size();
    Skidmarks1* small = nullptr;
    build([&](Scene& s) {
        small = &s.create("skidmarks").addComponent<Skidmarks1>();
        small->maxMarks = 0;
    });
    ASSERT_GT(Log::lines().size(), before);
    EXPECT_NE(Log::lines().back().text.find("maxMarks"), std::string::npos);
    EXPECT_EQ(small->sections().size(), 1u);
    EXPECT_EQ(small->AddSkidMark({}, Vec3::up(), 0.5f, -1), 0);
    EXPECT_EQ(small->AddSkidMark({0, 0, 1}, Vec3::up(), 0.5f, 0), 1);
}

TEST_F(SkidmarksTest, TheSectionAfter1024OverwritesSlotZeroAndItsOldSegmentVanishes) {
    int last = strip(0, 1024);
    ASSERT_EQ(last, 1023);
    EXPECT_EQ(field->markCount(), 1024);
    EXPECT_EQ(field->AddSkidMark({0, 0, 1024}, Vec3::up(), 0.5f, last), 1024);
    const auto& slot0 = field->sections()[0];
    EXPECT_EQ(slot0.lastIndex, 1023);
    expectNear(slot0.pos, {0, 0.02f, 1024});

    const Mesh& m = rebuilt();
    // A segment stays while its previous section's number is above numMarks - maxMarks
    // (1025 - 1024 = 1): slots 1 and 2 drop out, slot 0 now holds the newest segment.
    ASSERT_EQ(m.vertices.size(), 4u * 1022);
    expectNear(m.vertices[2], {-0.1375f, 0.02f, 1024});  // slot 0's quad comes first
    for (size_t v = 4; v < m.vertices.size(); v += 4)
        EXPECT_GE(m.vertices[v].z, 2.0f) << "a quad from sections 0 or 1 is still drawn";
}

TEST_F(SkidmarksTest, TwoWheelsInterleaveTheirSectionsButEachStripChainsOnlyItsOwn) {
    int a = -1, b = -1;
    for (int i = 0; i < 5; ++i) {
        a = field->AddSkidMark({0, 0, static_cast<float>(i)}, Vec3::up(), 0.5f, a);
        b = field->AddSkidMark({2, 0, static_cast<float>(i)}, Vec3::up(), 0.5f, b);
    }
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 9);
    for (int n = 2; n < 10; ++n)
        EXPECT_EQ(field->sections()[static_cast<size_t>(n)].lastIndex, n - 2) << "section " << n;
    const Mesh& m = rebuilt();
    ASSERT_EQ(m.vertices.size(), 4u * 8);
    for (size_t v = 0; v < m.vertices.size(); v += 4) {
        float x = m.vertices[v].x + m.vertices[v + 1].x;  // the two edges straddle the strip
        EXPECT_NEAR(x, m.vertices[v + 2].x + m.vertices[v + 3].x, 1e-5f);
        EXPECT_TRUE(std::fabs(x) < 1e-4f || std::fabs(x - 4) < 1e-4f) << "quad " << v / 4;
    }
}

TEST_F(SkidmarksTest, TheRebuildAllocatesNothingOnceWarm) {
    int a = -1, b = -1;
    auto addAndRebuild = [&](int i) {
        a = field->AddSkidMark({0, 0, static_cast<float>(i) * 0.1f}, Vec3::up(), 0.5f, a);
        b = field->AddSkidMark({2, 0, static_cast<float>(i) * 0.1f}, Vec3::up(), 0.5f, b);
        if (i % 50 == 0) a = b = -1;  // strips end and restart now and then
    };
    for (int i = 0; i < 1200; ++i) {  // more than a whole ring: the buffer is full
        addAndRebuild(i);
        field->lateUpdate();
    }
    {
        AllocationCount armed;  // the counter sees what it should
        auto kept = std::make_unique<int>(1);
        EXPECT_EQ(armed.allocations(), 1u);
    }
    size_t during = 0;
    for (int i = 1200; i < 1400; ++i) {
        addAndRebuild(i);
        AllocationCount count;
        field->lateUpdate();
        during += count.allocations();
    }
    EXPECT_EQ(during, 0u);
    EXPECT_GT(field->mesh()->vertices.size(), 4u * 900);
}

class FeederTest : public SkidmarksTest {
protected:
    WheelSkidmarks1* feeder = nullptr;
    void SetUp() override {
        SkidmarksTest::SetUp();
        feeder = &make("wheel").addComponent<WheelSkidmarks1>();
        step(1);
    }
};

TEST_F(FeederTest, MarksAboveTheSlideThresholdAtHalfTheSlideTwoStepsAhead) {
    const struct {
        float slip;
        bool marks;
        float intensity;
    } cases[] = {{0.4f, false, 0},
                 {-0.4f, false, 0},
                 {0.41f, true, 0.205f},
                 {-0.41f, true, 0.205f},
                 {3.0f, true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("slip " + std::to_string(c.slip));
        WheelHit hit;
        hit.point = {1, 0, 5};
        hit.normal = Vec3::up();
        hit.sidewaysSlip = c.slip;
        int before = field->markCount();
        feeder->markFrom(hit, {10, 0, 0}, 0.02f);
        if (!c.marks) {
            EXPECT_EQ(field->markCount(), before);
            EXPECT_EQ(feeder->lastMark(), -1);
            continue;
        }
        ASSERT_EQ(field->markCount(), before + 1);
        EXPECT_EQ(feeder->lastMark(), before);
        const auto& s = field->sections()[static_cast<size_t>(before)];
        EXPECT_NEAR(s.intensity, c.intensity, 1e-6f);
        expectNear(s.pos, {1.4f, 0.02f, 5});
        feeder->markFrom({}, {}, 0.02f);  // off the ground: the strip ends
        EXPECT_EQ(feeder->lastMark(), -1);
    }
}

TEST_F(FeederTest, ConsecutiveSlidingStepsChainOneStrip) {
    WheelHit hit;
    hit.normal = Vec3::up();
    hit.sidewaysSlip = 1;
    for (int i = 0; i < 3; ++i) {
        hit.point = {0, 0, static_cast<float>(i)};
        feeder->markFrom(hit, {}, 0.02f);
    }
    EXPECT_EQ(field->sections()[2].lastIndex, 1);
    EXPECT_EQ(field->sections()[1].lastIndex, 0);
    EXPECT_EQ(field->sections()[0].lastIndex, -1);
}

class NoFieldTest : public DrivingTest {};

TEST_F(NoFieldTest, AFeederWithNoFieldLogsOnceAndMarksNothing) {
    size_t before = Log::lines().size();
    auto& f = make("wheel").addComponent<WheelSkidmarks1>();
    step(2);
    WheelHit hit;
    hit.sidewaysSlip = 2;
    f.markFrom(hit, {}, 0.02f);
    EXPECT_EQ(f.lastMark(), -1);
    int logged = 0;
    for (size_t i = before; i < Log::lines().size(); ++i)
        logged += Log::lines()[i].text == "No skidmarks object found. Skidmarks will not be drawn";
    EXPECT_EQ(logged, 1);
}

// Cars on the ground: feeders go to the wheels there at the first late frame, not later.
class SkidCarsTest : public DrivingTest {
protected:
    Skidmarks1* field = nullptr;
};

TEST_F(SkidCarsTest, ASlidingCarLeavesStripsAndACarSpawnedLaterGetsNoFeeder) {
    GameObject* car = nullptr;
    build([&](Scene& s) {
        field = &s.create("skidmarks").addComponent<Skidmarks1>();
        car = &buildCar(s, CarSpec{});
        car->transform().setPosition({0, 0.6f, 0});
    });
    ground(2);
    step(1);
    int wheels = 0, feeders = 0;
    for (auto* w : car->getComponentsInChildren<WheelCollider>()) {
        ++wheels;
        feeders += w->getComponent<WheelSkidmarks1>() != nullptr;
    }
    ASSERT_GT(wheels, 0);
    EXPECT_EQ(feeders, wheels);

    GameObject& late = buildCar(scene(), CarSpec{"late"});
    late.transform().setPosition({20, 0.6f, 0});
    step(60);  // settle on the suspension
    for (auto* w : late.getComponentsInChildren<WheelCollider>())
        EXPECT_EQ(w->getComponent<WheelSkidmarks1>(), nullptr);
    EXPECT_EQ(field->markCount(), 0) << "a car at rest slides nowhere";

    // Thrown sideways, the car's tyres slide and mark; the late car, thrown too, does not.
    car->getComponent<Rigidbody>()->setVelocity({12, 0, 0});
    late.getComponent<Rigidbody>()->setVelocity({12, 0, 0});
    steps(10);
    int marks = field->markCount();
    EXPECT_GE(marks, 2 * wheels);
    const Mesh& m = *field->mesh();
    EXPECT_GT(m.vertices.size(), 0u);
    for (const Color& c : m.colors) {
        EXPECT_GT(c.a, 0.2f);
        EXPECT_LE(c.a, 1.0f);
    }
    for (const Vec3& v : m.vertices) EXPECT_LT(v.x, 15.0f) << "a mark near the late car";
}

}  // namespace
}  // namespace nw::test
