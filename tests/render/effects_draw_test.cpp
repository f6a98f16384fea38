// The effects on screen: skid marks drawn dark behind a car sliding sideways, and the
// cyan outline the renderer draws around a highlighted object (and only around it).
#include <gtest/gtest.h>

#include <filesystem>

#include "game/camera/ConstantHighlighting.h"
#include "game/camera/Skidmarks1.h"
#include "platform/core/Time.h"
#include "platform/packages/CarTemplate.h"
#include "platform/packages/Highlighter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ScreenCapture.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

class EffectsDraw : public OffscreenFixture {
protected:
    void TearDown() override {
        Time::setTimeScale(1);
        OffscreenFixture::TearDown();
    }
    // Keeps a copy of the picture for a person to look at.
    void keep(const std::string& name) {
        engine.dataDir = NW_TEST_BIN_DIR;
        ScreenCapture::captureScreenshot(name);
    }
};

TEST_F(EffectsDraw, SkidMarksShowDarkBehindACarSlidingSideways) {
    ensurePhysics(engine);
    GameObject* car = nullptr;
    GameObject* field = nullptr;
    engine.buildScene("skid", [&](Scene& s) {
        GameObject& cam = s.create("cam");
        cam.transform().setPosition({0, 16, 0});
        cam.transform().setRotation(Quat::euler(90, 0, 0));  // straight down, +X to the right
        cam.addComponent<Camera>();
        GameObject& ground = s.create("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.transform().setLocalScale({80, 1, 80});
        ground.addComponent<BoxCollider>();
        ground.addComponent<MeshRenderer>(
            primitives::box(), std::make_shared<Material>("concrete", Color{0.8f, 0.8f, 0.8f, 1}));
        field = &s.create("skidmarks");
        auto dark = std::make_shared<Material>("skid", Color::black());
        dark->transparent = true;
        field->addComponent<MeshRenderer>(std::make_shared<Mesh>(), dark);
        field->addComponent<game::Skidmarks1>();
        car = &buildCar(s, CarSpec{});
        car->transform().setPosition({-9, 0.6f, 0});
    });
    for (int i = 0; i < 40; ++i) drawFrame();  // settle on the suspension
    ASSERT_EQ(field->getComponent<game::Skidmarks1>()->markCount(), 0);
    car->getComponent<Rigidbody>()->setVelocity({14, 0, 0});
    for (int i = 0; i < 30; ++i) drawFrame();
    ASSERT_GT(field->getComponent<game::Skidmarks1>()->markCount(), 8);

    Time::setTimeScale(0);  // the car holds still for both pictures
    keep("skidmarks.png");
    drawFrame();
    std::vector<uint8_t> with = pixels;
    field->getComponent<MeshRenderer>()->setEnabled(false);
    drawFrame();
    // Where the marks darken the ground, and how far right the darkest mark reaches.
    int darker = 0, rightmost = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            if (pixels[i] - with[i] > 40) {
                ++darker;
                rightmost = std::max(rightmost, x);
            }
        }
    EXPECT_GT(darker, 400);
    // Behind the car: nothing marked ahead of its centre.
    float carX = car->transform().position().x;  // world x maps to screen x
    float halfView =
        16 * std::tan(30 * kDeg2Rad) * static_cast<float>(width) / static_cast<float>(height);
    int carScreenX = static_cast<int>((carX / halfView + 1) * 0.5f * static_cast<float>(width));
    EXPECT_LT(rightmost, carScreenX + 40);
    EXPECT_GT(carX, -8.0f) << "the car did not slide";
}

TEST_F(EffectsDraw, AHighlightedObjectGetsACyanOutlineAndNothingElseDoes) {
    GameObject* box = nullptr;
    engine.buildScene("outline", [&](Scene& s) {
        GameObject& cam = s.create("cam");
        auto& c = cam.addComponent<Camera>();
        c.backgroundColor = Color{0.05f, 0.05f, 0.05f, 1};
        box = &s.create("box");
        box->transform().setPosition({0, 0, 6});
        box->addComponent<MeshRenderer>(primitives::box(),
                                        std::make_shared<Material>("red", Color::red()));
        box->addComponent<game::ConstantHighlighting>();
        GameObject& plain = s.create("plain");
        plain.transform().setPosition({3, 0, 6});
        plain.addComponent<MeshRenderer>(primitives::box(),
                                         std::make_shared<Material>("red2", Color::red()));
    });
    drawFrame();
    keep("outline.png");
    auto cyan = [](Rgba p) { return p.r < 60 && p.g > 200 && p.b > 200; };
    auto red = [](Rgba p) { return p.r > 100 && p.g < 40 && p.b < 40; };
    // Every quality tier: scaled down, and multisampled at full size; their edges blend, so
    // up to two mixed pixels (a half-size scene scaled up) may sit between the box and its
    // outline.
    for (int quality : {1, 0, 2}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        engine.qualityLevel = quality;
        drawFrame();
        int y = height / 2;
        // Along the middle row from the centre: the box, then a thin cyan band, then no
        // cyan until the second box, whose edge has none.
        int x = width / 2;
        ASSERT_TRUE(red(at(x, y)));
        while (x < width && red(at(x, y))) ++x;
        for (int mixed = 0; mixed < 2 && x < width && !cyan(at(x, y)); ++mixed) ++x;
        int band = 0;
        while (x < width && cyan(at(x, y))) ++band, ++x;
        EXPECT_GE(band, 2);
        EXPECT_LE(band, 8);
        int elsewhere = 0;
        for (; x < width; ++x) elsewhere += cyan(at(x, y));
        EXPECT_EQ(elsewhere, 0);
        // Above the box too, and inside it no outline colour.
        int top = y;
        while (top > 0 && red(at(width / 2, top))) --top;
        EXPECT_TRUE(cyan(at(width / 2, top - 1)) || cyan(at(width / 2, top - 2)) ||
                    cyan(at(width / 2, top - 3)));
        EXPECT_FALSE(cyan(centre()));
    }

    engine.qualityLevel = 1;
    box->getComponent<Highlighter>()->constantOff();
    drawFrame();
    int any = 0;
    for (int yy = 0; yy < height; yy += 2)
        for (int xx = 0; xx < width; xx += 2) any += cyan(at(xx, yy));
    EXPECT_EQ(any, 0);
}

}  // namespace
}  // namespace nw::test
