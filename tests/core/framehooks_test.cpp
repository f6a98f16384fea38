// The frame walks only the behaviours whose type overrides a per-frame hook: types that
// override one (directly, through a base, or out of reach as private) are still called
// in creation order, and one that overrides nothing costs the walk nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

std::vector<std::string> calls;

struct Quiet : Behaviour {
    void start() override { calls.push_back("quiet.start"); }
};
struct Updates : Behaviour {
    void update() override { calls.push_back("updates.update"); }
};
struct Hidden : Behaviour {
private:
    void lateUpdate() override { calls.push_back("hidden.lateUpdate"); }
};
struct Inherits : Updates {};
struct Fixed : Behaviour {
    void fixedUpdate() override { calls.push_back("fixed.fixedUpdate"); }
    void update() override { calls.push_back("fixed.update"); }
};

static_assert(frameHooksOf<Quiet>() == 0);
static_assert(frameHooksOf<Updates>() == frameHookBit(FrameHook::Update));
static_assert(frameHooksOf<Inherits>() == frameHookBit(FrameHook::Update));
static_assert(frameHooksOf<Hidden>() & frameHookBit(FrameHook::LateUpdate));

class FrameHooks : public test::EngineTest {};

TEST_F(FrameHooks, EachHookReachesItsOverridersInCreationOrder) {
    calls.clear();
    build([&](Scene& s) {
        s.create("a").addComponent<Fixed>();
        s.create("b").addComponent<Quiet>();
        s.create("c").addComponent<Hidden>();
        GameObject& d = s.create("d");
        d.addComponent<Inherits>();
        d.addComponent<Updates>().setEnabled(false);
    });
    engine.frame(0.02f);
    const std::vector<std::string> expected = {"quiet.start", "fixed.fixedUpdate", "fixed.update",
                                               "updates.update", "hidden.lateUpdate"};
    EXPECT_EQ(calls, expected);

    // A destroyed one leaves its lists at the end of its frame; one made later joins at
    // the end of them, in creation order.
    calls.clear();
    destroy(*GameObject::find("a"));
    engine.frame(0.02f);
    make("e").addComponent<Updates>();
    engine.frame(0.02f);
    const std::vector<std::string> later = {"fixed.fixedUpdate", "fixed.update",   "updates.update",
                                            "hidden.lateUpdate", "updates.update", "updates.update",
                                            "hidden.lateUpdate"};
    EXPECT_EQ(calls, later);
}

}  // namespace
}  // namespace nw
