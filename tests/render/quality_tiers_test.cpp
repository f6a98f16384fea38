// The quality tiers' scene size: the 3D scene drawn at the tier's share of the window's
// pixels and scaled up to fill it, the frame (and the interface on it) at the window's size.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualityTiers.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

TEST(QualityTiers, TheSceneSizeFollowsTheScaleButNeverVanishes) {
    const struct {
        QualityTier tier;
        int w, h, sceneW, sceneH;
    } cases[] = {
        {{0.75f, 0, {}, 0, 0}, 1280, 720, 960, 540},
        {{0.5f, 0, {}, 0, 0}, 1281, 721, 641, 361},   // rounded, not cut
        {{0.5f, 4, {}, 0, 0}, 1280, 720, 1280, 720},  // samples: a resolve cannot scale
        {{0.5f, 0, {}, 0, 0}, 1, 1, 1, 1},
        {{0.0f, 0, {}, 0, 0}, 1280, 720, 128, 72},  // a broken scale still draws something
        {{3.0f, 0, {}, 0, 0}, 640, 480, 640, 480},  // never larger than the window
    };
    for (const auto& c : cases) {
        PixelSize p = scenePixels(c.tier, c.w, c.h);
        EXPECT_EQ(p.width, c.sceneW) << c.tier.renderScale << " of " << c.w;
        EXPECT_EQ(p.height, c.sceneH) << c.tier.renderScale << " of " << c.h;
    }
    // Levels outside the table take the nearest tier.
    EXPECT_EQ(qualityTier(-3).renderScale, qualityTier(0).renderScale);
    EXPECT_EQ(qualityTier(7).samples, qualityTier(2).samples);
}

class ScaledScene : public OffscreenFixture {};

// At every tier the frame is the window's size with the red box in its middle, drawn from
// fewer pixels on the lower tiers; the interface's white panel keeps its exact edge.
TEST_F(ScaledScene, TheSceneIsScaledUpUnderAFullSizeInterface) {
    engine.buildScene("scaled", [&](Scene& s) {
        s.create("cam").addComponent<Camera>();
        GameObject& box = s.create("box");
        box.transform().setPosition({0, 0, 4});
        box.addComponent<MeshRenderer>(primitives::box(),
                                       std::make_shared<Material>("red", Color::red()));
        GameObject& panel = s.create("panel");
        panel.addComponent<UiRect>().rect = {101, 101, 200, 100};
        panel.addComponent<Image>();
    });
    auto white = [&](int x, int y) { return at(x, y).r > 230 && at(x, y).b > 230; };
    for (int tier : {0, 1, 2}) {
        SCOPED_TRACE(tier);
        engine.qualityLevel = tier;
        drawFrame();
        const FrameStats& st = session->renderer()->stats();
        PixelSize want = scenePixels(qualityTier(tier), 1280, 720);
        EXPECT_EQ(st.sceneWidth, want.width);
        EXPECT_EQ(st.sceneHeight, want.height);
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 720);
        EXPECT_GT(centre().r, 120);
        EXPECT_LT(centre().g, 40);
        // The panel's left edge, away from its rounded corners, on the window's own pixel.
        EXPECT_TRUE(white(101, 150));
        EXPECT_FALSE(white(100, 150));
    }
    EXPECT_LT(scenePixels(qualityTier(0), 1280, 720).width,
              scenePixels(qualityTier(1), 1280, 720).width);
}

}  // namespace
}  // namespace nw::test
