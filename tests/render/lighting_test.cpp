// Lights and the far end of the view: point lamps light what is near them until switched
// off, a spot lights its cone and not beside it, lamps made for the dark light only a dark
// scene, and the fog takes things at the far clip plane into the horizon colour (the
// scene's own, when it sets one), while without fog they still draw over the sky.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

class Lighting : public OffscreenFixture {
protected:
    Camera* camera = nullptr;
    RenderSettings* look = nullptr;
    GameObject* lamp = nullptr;
    Light* light = nullptr;

    // A white wall `distance` ahead of a camera, lit by nothing unless the test adds it.
    void buildWall(float distance) {
        engine.buildScene("lights", [&](Scene& s) {
            GameObject& cam = s.create("MainCamera");
            camera = &cam.addComponent<Camera>();
            camera->farClipPlane = 100;
            camera->backgroundColor = Color{0, 0, 1, 1};
            look = &cam.addComponent<RenderSettings>();
            look->ambient = Color::black();
            look->fog = false;
            GameObject& sun = s.create("Sun");
            auto& l = sun.addComponent<Light>();
            l.type = LightType::Directional;
            l.intensity = 0;
            GameObject& wall = s.create("Wall");
            wall.transform().setPosition({0, 0, distance});
            float side = distance;  // fills the view
            wall.transform().setLocalScale({side * 4, side * 4, 1});
            wall.addComponent<MeshRenderer>(primitives::box(),
                                            std::make_shared<Material>("white", Color::white()));
            // A red police lamp between the camera and the wall, off to begin with.
            lamp = &s.create("PoliceLamp");
            lamp->transform().setPosition({0, 0, distance / 2});
            light = &lamp->addComponent<Light>();
            light->color = Color::red();
            light->intensity = 2;
            light->range = distance * 1.5f;
            light->setEnabled(false);
        });
    }
};

TEST_F(Lighting, APointLampLightsTheWallUntilItIsSwitchedOff) {
    buildWall(4);
    drawFrame();
    EXPECT_LT(centre().r, 10);  // no light at all
    light->setEnabled(true);
    drawFrame();
    Rgba lit = centre();
    EXPECT_GT(lit.r, 120);
    EXPECT_LT(lit.b, 10);
    light->setEnabled(false);
    drawFrame();
    EXPECT_LT(centre().r, 10);
    light->setEnabled(true);
    drawFrame();
    EXPECT_GT(centre().r, 120);
    lamp->setActive(false);
    drawFrame();
    EXPECT_LT(centre().r, 10);
}

TEST_F(Lighting, FogReachesTheHorizonColourAtTheFarClipPlane) {
    buildWall(95);  // just inside the far clip plane
    look->ambient = Color::white();
    drawFrame();
    Rgba plain = centre();
    EXPECT_GT(plain.r, 240);  // drawn over the sky, not hidden behind it
    EXPECT_GT(plain.g, 240);
    look->fog = true;
    look->fogStart = 0.2f;
    drawFrame();
    Rgba fogged = centre();
    EXPECT_LT(fogged.r, 40);  // almost all the camera's blue background
    EXPECT_GT(fogged.b, 220);
}

// A headlight: a spot at the camera shining ahead with a 20-degree cone, so the wall's
// centre is in it and the frame's edge, well outside, is not.
TEST_F(Lighting, ASpotLightsItsConeAndNotBesideIt) {
    buildWall(6);
    light->setEnabled(true);
    light->type = LightType::Spot;
    light->color = Color::white();
    light->spotAngle = 20;
    light->range = 20;
    lamp->transform().setPosition({0, 0, 0});
    drawFrame();
    EXPECT_GT(centre().r, 120);
    EXPECT_LT(at(60, height / 2).r, 10);
    // Turned away, it lights nothing it faces away from.
    lamp->transform().setRotation(Quat::euler(0, 180, 0));
    drawFrame();
    EXPECT_LT(centre().r, 10);
}

TEST_F(Lighting, LampsMadeForTheDarkLightOnlyADarkScene) {
    const LightType kinds[] = {LightType::Point, LightType::Spot};
    for (LightType kind : kinds) {
        SCOPED_TRACE(kind == LightType::Spot ? "spot" : "point");
        buildWall(4);
        light->setEnabled(true);
        light->type = kind;
        light->onlyInTheDark = true;
        drawFrame();
        EXPECT_LT(centre().r, 10);
        look->dark = true;
        drawFrame();
        EXPECT_GT(centre().r, 120);
    }
}

TEST_F(Lighting, TheScenesHorizonColoursTheFogAndTheSkyOverTheCamerasBackground) {
    buildWall(95);
    look->ambient = Color::white();
    look->fog = true;
    look->fogStart = 0.2f;
    look->horizon = Color{1, 0, 0, 1};
    drawFrame();
    Rgba fogged = centre();
    EXPECT_GT(fogged.r, 220);
    EXPECT_LT(fogged.b, 40);
}

}  // namespace
}  // namespace nw::test
