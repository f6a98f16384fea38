// Particles from a moving emitter: a frame's particles are spread over the way the emitter
// came, so a fast car's flame or smoke is one streak; a still emitter keeps them together.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class Particles : public EngineTest {
protected:
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        build([&](Scene& s) {
            ps = &s.create("emitter").addComponent<ParticleSystem>();
            ps->rateOverTime = 600;  // ten a frame
            ps->startSpeed = 0;
            ps->startLifetime = 5;
        });
        step();  // wakes and starts playing where it stands
    }
    // The particles' centres along x, from the camera-facing quads.
    std::vector<float> xs() {
        const Mesh& m = ps->buildMesh({}, Quat{});
        std::vector<float> out;
        for (size_t i = 0; i + 3 < m.vertices.size(); i += 4)
            out.push_back((m.vertices[i].x + m.vertices[i + 2].x) / 2);
        return out;
    }
};

TEST_F(Particles, AMovingEmitterLeavesAStreakAndAStillOneAClump) {
    ps->clear();
    ps->transform().setPosition({10, 0, 0});  // ten metres in one frame
    step();
    std::vector<float> moving = xs();
    ASSERT_GE(moving.size(), 9u);
    auto [lo, hi] = std::minmax_element(moving.begin(), moving.end());
    EXPECT_LT(*lo, 2.0f);            // from near where it was
    EXPECT_NEAR(*hi, 10.0f, 1e-3f);  // to where it is
    for (size_t i = 1; i < moving.size(); ++i)
        EXPECT_GT(moving[i] - moving[i - 1], 0.5f);  // evenly, not in a pile

    ps->clear();
    step();  // standing still at 10
    for (float x : xs()) EXPECT_NEAR(x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace nw::test
