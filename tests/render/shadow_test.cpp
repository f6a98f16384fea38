// The sun's shadow: a block over a lit floor darkens the floor under it on the tiers that
// draw a shadow map, and leaves a glossy surface its highlight; the lowest tier draws no
// shadow map and shows the stand-in patch instead, which the other tiers leave out.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

class Shadows : public OffscreenFixture {
protected:
    GameObject* block = nullptr;
    GameObject* patch = nullptr;

    // Looking straight down at a white floor 20 m below (screen up is +z), a block 3 m
    // across hanging 10 m above the floor's middle, the sun 30 degrees off overhead so the
    // block's shadow falls 5.8 m towards +z, clear of the block, and a dark stand-in patch
    // on the floor 8 m to the side.
    void build() {
        engine.buildScene("shadows", [&](Scene& s) {
            GameObject& cam = s.create("MainCamera");
            cam.transform().setPosition({0, 20, 0});
            cam.transform().setLocalEulerAngles({90, 0, 0});
            auto& c = cam.addComponent<Camera>();
            c.farClipPlane = 60;
            c.backgroundColor = Color{0, 0, 1, 1};
            auto& look = cam.addComponent<RenderSettings>();
            look.ambient = Color{0.2f, 0.2f, 0.2f, 1};
            look.fog = false;
            GameObject& sun = s.create("Sun");
            sun.transform().setLocalEulerAngles({60, 0, 0});
            auto& l = sun.addComponent<Light>();
            l.type = LightType::Directional;
            l.intensity = 0.8f;
            GameObject& floor = s.create("Floor");
            floor.transform().setLocalScale({4, 1, 4});  // 40 m: receives, casts nothing
            floor.addComponent<MeshRenderer>(primitives::plane(),
                                             std::make_shared<Material>("white", Color::white()));
            block = &s.create("Block");
            block->transform().setPosition({0, 10, 0});
            block->transform().setLocalScale({3, 0.5f, 3});
            block->addComponent<MeshRenderer>(primitives::box(),
                                              std::make_shared<Material>("red", Color::red()));
            block->setActive(false);
            auto standIn = std::make_shared<Material>("standIn", Color::black());
            standIn->transparent = true;
            standIn->shadowStandIn = true;
            patch = &s.create("Patch");
            patch->transform().setPosition({8, 0.05f, 0});
            patch->transform().setLocalScale({0.2f, 1, 0.2f});
            patch->addComponent<MeshRenderer>(primitives::plane(), standIn);
        });
    }
    // Where the block's shadow falls, the floor far from everything, and the patch.
    Rgba underBlock() const { return at(width / 2, height / 4); }
    Rgba openFloor() const { return at(width / 4, height * 3 / 4); }
    Rgba onPatch() const {
        float halfWidth = 20 * std::tan(60 * kDeg2Rad / 2) * static_cast<float>(width) /
                          static_cast<float>(height);
        return at(width / 2 + static_cast<int>(8 / halfWidth * static_cast<float>(width) / 2),
                  height / 2);
    }
};

TEST_F(Shadows, TheSunsShadowFallsOnlyWhereSomethingIsInTheWay) {
    build();
    for (int tier : {1, 2}) {
        SCOPED_TRACE(tier);
        engine.qualityLevel = tier;
        block->setActive(false);
        drawFrame();
        int open = openFloor().r, bare = underBlock().r;
        EXPECT_GT(open, 180);
        EXPECT_NEAR(bare, open, 3);  // nothing casts: one light all over the floor
        block->setActive(true);
        drawFrame();
        EXPECT_LT(underBlock().r, open - 80);  // in the block's shadow: ambient only
        EXPECT_NEAR(openFloor().r, open, 3);
    }
}

TEST_F(Shadows, TheLowestTierDrawsTheStandInPatchInstead) {
    build();
    block->setActive(true);
    const struct {
        int tier;
        bool shadow, patch;
    } cases[] = {{0, false, true}, {1, true, false}, {2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        engine.qualityLevel = c.tier;
        drawFrame();
        int open = openFloor().r;
        EXPECT_EQ(underBlock().r < open - 80, c.shadow);
        EXPECT_EQ(onPatch().r < open - 80, c.patch);
    }
}

}  // namespace
}  // namespace nw::test
