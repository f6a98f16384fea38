// Weak handles: empty once their target is gone (even if its slot is reused), conversions,
// and the abort on dereferencing an empty one.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace nw {
namespace {

// Checks that a Ref follows the life of its target: usable until the frame in which the target is
// destroyed ends, empty from then on. The tests make objects through the fixture, take handles,
// call destroy and then step, because the removal happens in the step.
class Refs : public test::EngineTest {};

struct Engine2 : Behaviour {
    int power = 3;
};
struct Wheel : Behaviour {};

TEST_F(Refs, ReadEmptyAfterDestroyEvenWhenTheSlotIsReused) {
    GameObject& o = make("Crate");
    Engine2& e = o.addComponent<Engine2>();
    Ref<GameObject> obj(o);
    Ref<Engine2> comp(e);
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->name(), "Crate");
    EXPECT_EQ(comp->power, 3);
    destroy(o);
    EXPECT_TRUE(obj) << "valid until the end of the frame";
    step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_TRUE(obj == nullptr);

    // New objects take the freed slots; the old handles stay empty.
    bool reused = false;
    for (int i = 0; i < 8; ++i) {
        GameObject& n = make("New");
        n.addComponent<Engine2>();
        // An emptied handle still reports the index it was made with, so a match means a new
        // object sits in the old slot. A handle that looked at the index alone would then read as
        // valid in the checks below.
        if (n.id().index == obj.id().index) reused = true;
    }
    EXPECT_TRUE(reused) << "the table hands freed slots out again";
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
}

TEST_F(Refs, ConversionsAndComparisons) {
    GameObject& o = make("Car");
    Engine2& e = o.addComponent<Engine2>();
    Wheel& w = o.addComponent<Wheel>();
    Ref<Engine2> re(&e);
    Ref<Behaviour> asBase = re;  // derived to base
    Ref<Component> asComponent(asBase);
    EXPECT_TRUE(asBase == &e);
    EXPECT_TRUE(asComponent == &e);
    EXPECT_EQ(asBase.as<Engine2>().get(), &e);
    EXPECT_FALSE(asBase.as<Wheel>()) << "not a wheel";
    EXPECT_EQ(Ref<Behaviour>(w).as<Wheel>().get(), &w);
    EXPECT_TRUE(Ref<Engine2>(e) == re);
    EXPECT_FALSE(Ref<Behaviour>(w) == asBase);

    Ref<Engine2> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(none == Ref<Engine2>(nullptr));
    EXPECT_FALSE(none.as<Engine2>());

    // Destroys the component but not its object. The converted handles must go empty along with
    // the one they came from.
    destroy(e);
    step();
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(asBase.as<Engine2>());
    EXPECT_TRUE(re == none) << "two empty handles are equal";
}

using RefsDeathTest = Refs;

TEST_F(RefsDeathTest, DereferencingAnEmptyHandleAborts) {
    // In this style each death check starts the test binary again and reruns the test up to that
    // check, instead of forking and carrying on from here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject& o = make("Crate");
    Ref<GameObject> obj(o);
    Ref<Engine2> comp(o.addComponent<Engine2>());
    destroy(o);
    step();
    EXPECT_DEATH((void)obj->name(), "");
    EXPECT_DEATH((void)comp->power, "");
    Ref<Wheel> never;
    EXPECT_DEATH((void)*never, "");
#ifndef NDEBUG
    // Debug builds say what it was.
    EXPECT_DEATH((void)obj->name(), "empty handle dereferenced.*Crate");
#endif
}

}  // namespace
}  // namespace nw
