// The engine's typed tables: systems found by their type or a base of it (the answer is
// kept, so a look-up made before a system arrives must not hide it afterwards), and the
// services the app registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ServiceSlots.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

struct Drawing : EngineSystem {};
struct GlDrawing : Drawing {
    explicit GlDrawing(int n) : n(n) {}
    int n;
};
struct Sound : EngineSystem {};

class SystemLookup : public test::EngineTest {};

TEST_F(SystemLookup, ASystemAddedAfterAMissIsFoundByItsTypeAndItsBase) {
    EXPECT_EQ(engine.system<Drawing>(), nullptr);
    EXPECT_EQ(engine.system<GlDrawing>(), nullptr);
    engine.addSystem(std::make_unique<Sound>());
    EXPECT_EQ(engine.system<Drawing>(), nullptr);
    GlDrawing& gl = engine.addSystem(std::make_unique<GlDrawing>(1));
    EXPECT_EQ(engine.system<Drawing>(), &gl);
    EXPECT_EQ(engine.system<GlDrawing>(), &gl);
    EXPECT_NE(engine.system<Sound>(), nullptr);
}

TEST_F(SystemLookup, TheFirstMatchingSystemStaysTheAnswer) {
    GlDrawing& first = engine.addSystem(std::make_unique<GlDrawing>(1));
    EXPECT_EQ(engine.system<Drawing>(), &first);
    engine.addSystem(std::make_unique<GlDrawing>(2));
    // A base first asked for only now still gets the first added.
    EXPECT_EQ(engine.system<GlDrawing>()->n, 1);
    EXPECT_EQ(engine.system<Drawing>(), &first);
}

// Writes its name into a shared list when it goes.
struct Noted {
    Noted(std::vector<std::string>& gone, std::string name) : gone(gone), name(std::move(name)) {}
    ~Noted() { gone.push_back(name); }
    std::vector<std::string>& gone;
    std::string name;
};
struct First : Noted {
    using Noted::Noted;
};
struct Second : Noted {
    using Noted::Noted;
};

TEST(ServiceSlotsTable, ReplacingDeletesTheOldOneAndClearingGoesNewestFirst) {
    std::vector<std::string> gone;
    ServiceSlots slots;
    EXPECT_EQ(slots.find<First>(), nullptr);
    slots.provide(std::make_unique<First>(gone, "first"));
    slots.provide(std::make_unique<Second>(gone, "second"));
    First& again = slots.provide(std::make_unique<First>(gone, "first again"));
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_EQ(slots.find<First>(), &again);
    slots.clear();
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "first again", "second"}));
    EXPECT_EQ(slots.find<Second>(), nullptr);
}

TEST(ServiceSlotsTable, DroppingOneLeavesTheOthers) {
    std::vector<std::string> gone;
    ServiceSlots slots;
    slots.provide(std::make_unique<First>(gone, "first"));
    slots.provide(std::make_unique<Second>(gone, "second"));
    slots.drop<First>();
    EXPECT_EQ(slots.find<First>(), nullptr);
    ASSERT_NE(slots.find<Second>(), nullptr);
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace nw
