// A body built of several colliders: contacts, triggers and rays name the part that was
// touched, not the body's first collider nor none at all.
#include "PhysicsFixture.h"

#include "platform/physics/PhysicsSlots.h"

namespace nw::test {
namespace {

// A still (kinematic) body with a low box ahead and a high box behind it.
struct TwoPartBody {
    Rigidbody* rb = nullptr;
    BoxCollider* front = nullptr;
    BoxCollider* back = nullptr;
};

class CompoundPartsTest : public PhysicsTest {
protected:
    TwoPartBody body(Vec3 at = {}) {
        TwoPartBody b;
        GameObject& root = make("body");
        root.transform().setPosition(at);
        b.rb = &root.addComponent<Rigidbody>();
        b.rb->isKinematic = true;
        GameObject& front = make("front", &root);
        front.transform().setLocalPosition({0, 0, 3});
        b.front = &front.addComponent<BoxCollider>();
        b.front->size = {2, 1, 2};
        GameObject& back = make("back", &root);
        back.transform().setLocalPosition({0, 1, -3});
        b.back = &back.addComponent<BoxCollider>();
        b.back->size = {2, 1, 2};
        return b;
    }
};

TEST_F(CompoundPartsTest, ABallLandingOnEitherPartIsToldWhichOne) {
    TwoPartBody b = body();
    Rigidbody& onFront = ball("onFront", {0, 2, 3});
    Rigidbody& onBack = ball("onBack", {0, 3, -3});
    auto& frontProbe = onFront.gameObject().addComponent<PhysicsProbe>();
    auto& backProbe = onBack.gameObject().addComponent<PhysicsProbe>();
    steps(50);
    ASSERT_EQ(frontProbe.collisions, 1);
    ASSERT_EQ(backProbe.collisions, 1);
    EXPECT_EQ(frontProbe.seen[0].collider, b.front);
    EXPECT_EQ(backProbe.seen[0].collider, b.back);
    EXPECT_EQ(backProbe.seen[0].rigidbody, b.rb);
}

TEST_F(CompoundPartsTest, ATriggerTouchedByOnePartNamesThatPart) {
    TwoPartBody b = body();
    auto& zone = box("zone", {0, 1, -3}, {1, 1, 1}, true);
    auto& probe = zone.gameObject().addComponent<PhysicsProbe>();
    steps(2);
    ASSERT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.order[0], "enter:" + b.back->name());
}

TEST_F(CompoundPartsTest, RaysAndContactsAgreeOnThePart) {
    TwoPartBody b = body();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 3}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, b.front);
    Rigidbody& r = ball("ball", {0, 3, -3});
    auto& probe = r.gameObject().addComponent<PhysicsProbe>();
    steps(50);
    ASSERT_EQ(probe.collisions, 1);
    EXPECT_EQ(probe.seen[0].collider, b.back);
}

// Contacts and rays share one rule for a reported index: the part built at that child
// index, and for an index the body does not have, a part only when there is no choice.
TEST(CompoundPartLookup, NamesThePartBuiltAtTheChildIndexAndNeverGuesses) {
    detail::ColliderSlot a, b;
    a.childIndex = 0;
    b.childIndex = 1;
    detail::BodySlot two;
    two.parts = {&b, &a};  // list order need not be child order
    detail::BodySlot one;
    one.parts = {&a};
    detail::BodySlot none;
    struct Case {
        const detail::BodySlot* body;
        int index;
        const detail::ColliderSlot* expected;
    };
    for (const Case& c :
         {Case{&two, 0, &a}, Case{&two, 1, &b}, Case{&two, -1, nullptr}, Case{&two, 2, nullptr},
          Case{&one, 0, &a}, Case{&one, -1, &a}, Case{&one, 5, &a}, Case{&none, 0, nullptr}})
        EXPECT_EQ(detail::partAt(*c.body, c.index), c.expected)
            << "parts " << c.body->parts.size() << " index " << c.index;
}

}  // namespace
}  // namespace nw::test
