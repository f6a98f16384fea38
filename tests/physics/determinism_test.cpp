// The same world stepped twice gives the same poses.
#include "PhysicsFixture.h"

namespace nw::test {
namespace {

// Drops twelve turned boxes onto a static ground in an engine of its own and returns where they
// end up after the given number of frames. The test calls it twice and compares the results with
// exact equality, not a tolerance. That only works because engine, ground and boxes are all built
// anew inside each call, in the same order.
std::vector<Vec3> simulatePile(int frames) {
    Log::setEcho(false);
    Engine engine;
    ensurePhysics(engine);
    std::vector<Rigidbody*> bodies;
    engine.buildScene("pile", [&](Scene& s) {
        GameObject& g = s.create("ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().size = {50, 1, 50};
        for (int i = 0; i < 12; ++i) {
            GameObject& o = s.create("box" + std::to_string(i));
            o.transform().setPosition(
                {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * i, 0.1f * i});
            o.transform().setEulerAngles({0, 17.0f * i, 5.0f * i});
            o.addComponent<BoxCollider>();
            bodies.push_back(&o.addComponent<Rigidbody>());
        }
    });
    engine.runFrames(frames, 1.0f / 60);
    std::vector<Vec3> out;
    for (Rigidbody* rb : bodies) {
        // Two entries per box, position then angles, so box i's position is at index 2 * i: the
        // test's index 22 is box 11, the highest one.
        out.push_back(rb->transform().position());
        out.push_back(rb->transform().eulerAngles());
    }
    return out;
}

TEST(PhysicsDeterminism, SameWorldSteppedTwiceGivesSamePoses) {
    auto first = simulatePile(240);
    auto second = simulatePile(240);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    // And the pile did move: the boxes fell and tumbled.
    EXPECT_LT(first[22].y, 1.0f + 1.1f * 11 - 3);
}

}  // namespace
}  // namespace nw::test
