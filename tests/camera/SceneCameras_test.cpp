// Chase-camera fitting, the garage spin, the orbit camera rate, the guide arrow.
#include <gtest/gtest.h>

#include "game/camera/SceneCameras.h"
#include "game/camera/camerroate.h"
#include "game/mission/GameManager.h"
#include "platform/input/Input.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "support/EngineFixture.h"

namespace {

using game::ChaseCameraConfig;

// Adds nothing to the base fixture: the tests share no scene, so each builds its own.
class SceneCameras : public nw::test::EngineTest {};

// A car-like body: 2 wide, 1.2 high, 4.4 long unit-box children.
nw::GameObject& carBody(nw::Scene& s, float yaw) {
    auto& car = s.create("car");
    auto& body = s.create("body", &car);
    body.addComponent<nw::MeshRenderer>(nw::primitives::box(), std::make_shared<nw::Material>());
    body.transform().setLocalScale({2, 1.2f, 4.4f});
    // The yaw goes on the parent and the size on the child, so clearing the car's own rotation
    // lines the body up with the world axes.
    car.transform().setRotation(nw::Quat::euler(0, yaw, 0));
    return car;
}

TEST_F(SceneCameras, FittingMeasuresWithTheRotationClearedAndHandsItOver) {
    for (float yaw : {0.0f, 90.0f, 37.0f}) {
        SCOPED_TRACE(yaw);
        ChaseCameraConfig* cfg = nullptr;
        nw::ChaseCamera* chase = nullptr;
        build([&](nw::Scene& s) {
            chase = &s.create("maincam").addComponent<nw::ChaseCamera>();
            auto& car = carBody(s, yaw);
            cfg = &car.addComponent<ChaseCameraConfig>();
        });
        // 2.2 is half the body's length of 4.4, giving a distance of 5.5 and a height of 1.1 at
        // every yaw. Measured while turned by 37 degrees, a world-aligned box would reach about
        // 2.36 along Z and the fit would come out too large.
        EXPECT_NEAR(cfg->distance, 2.2f * 2.5f, 1e-3);
        EXPECT_NEAR(cfg->height, 2.2f * 0.5f, 1e-3);
        // The rotation cleared for measuring must be put back afterwards.
        EXPECT_NEAR(cfg->transform().eulerAngles().y, yaw, 1e-3);
        cfg->SetCameraSettings();
        EXPECT_FLOAT_EQ(chase->distance, cfg->distance);
        EXPECT_FLOAT_EQ(chase->height, cfg->height);
    }
}

TEST_F(SceneCameras, NothingToMeasureGivesZero) {
    ChaseCameraConfig* cfg = nullptr;
    build([&](nw::Scene& s) { cfg = &s.create("empty").addComponent<ChaseCameraConfig>(); });
    // With no renderer under the object there are no bounds, and the result has to be a plain
    // zero.
    EXPECT_FLOAT_EQ(cfg->distance, 0);
    EXPECT_FLOAT_EQ(cfg->height, 0);
    cfg->SetCameraSettings();  // no chase camera: nothing happens
}

TEST_F(SceneCameras, GarageSpinIdlesDragsAndIgnoresTouchesOnButtons) {
    game::SelectionCamMovemoment* spin = nullptr;
    build([&](nw::Scene& s) {
        auto& vehicle = s.create("vehicle");
        auto& camObj = s.create("garageCamera");
        camObj.transform().setPosition({0, 2, -6});
        spin = &camObj.addComponent<game::SelectionCamMovemoment>();
        spin->vehicleRoot = vehicle;
    });
    // The spin is smoothed, so it gets 600 frames to settle at its idle rate.
    step(600);
    EXPECT_NEAR(spin->spin(), 0.1f, 1e-3);  // 0.02 x 5 degrees a frame

    // A 100-pixel drag every frame counts as 2: the spin approaches 10 degrees a frame.
    float x = 0;
    // The first touch only marks where the drag starts; each later one is 100 pixels further on,
    // which gives 2 x 5 = 10 degrees a frame.
    for (int f = 0; f < 300; ++f) {
        engine.input().queueTouch(0, {x, 300},
                                  f == 0 ? nw::TouchPhase::Began : nw::TouchPhase::Moved);
        x += 100;
        step(1);
    }
    EXPECT_NEAR(spin->spin(), 10, 0.05);

    float held = spin->spin();
    engine.input().pointerOverUI = true;
    for (int f = 0; f < 30; ++f) {
        // This drag runs the opposite way, so if it counted at all it would pull the spin down
        // from 10. The spin must neither follow it nor fade back to idle.
        engine.input().queueTouch(0, {x -= 100, 300}, nw::TouchPhase::Moved);
        step(1);
        // Raised again after each step so that it is set when the next frame reads it.
        engine.input().pointerOverUI = true;
    }
    EXPECT_FLOAT_EQ(spin->spin(), held);
}

TEST_F(SceneCameras, OrbitCameraRateDependsOnTheLevel) {
    for (auto [level, rate] : {std::pair{5, 30.0f}, std::pair{4, 65.0f}}) {
        game::camerroate* orbit = nullptr;
        // A lambda cannot capture a structured binding directly before C++20, hence the copy under
        // the same name.
        build([&, level = level](nw::Scene& s) {
            auto& gm = s.create("GameManager").addComponent<game::GameManager>();
            auto& car = s.create("car");
            auto& camObj = s.create("orbit");
            camObj.transform().setPosition({0, 3, -10});
            orbit = &camObj.addComponent<game::camerroate>();
            orbit->Player = car.transform();
            (void)gm;
            gm.currentLevel = level;
        });
        // Set again after the build, so the frames below run at this level whatever the manager's
        // start-up did with the field.
        game::GameManager::instance->currentLevel = level;
        // One frame lets the camera take up its orbit before the first position is sampled.
        step(1);
        nw::Vec3 a = orbit->transform().position();
        step(60);  // one second
        nw::Vec3 b = orbit->transform().position();
        // The car is at the origin, so the positions serve as directions from it. Dropping the
        // height leaves only the turn about the vertical axis, in degrees over one second.
        float turned = nw::angle(nw::Vec3{a.x, 0, a.z}, nw::Vec3{b.x, 0, b.z});
        EXPECT_NEAR(turned, rate, 0.5f) << level;
    }
}

TEST_F(SceneCameras, GuideArrowPointsAtTheCheckpointAndTurntableTurns) {
    game::follow* arrow = nullptr;
    game::carrotate* table = nullptr;
    nw::GameObject* target = nullptr;
    build([&](nw::Scene& s) {
        auto& gm = s.create("GameManager").addComponent<game::GameManager>();
        target = &s.create("checkpoint");
        target->transform().setPosition({10, 0, 10});
        gm.followcheckpoint = *target;
        arrow = &s.create("arrow").addComponent<game::follow>();
        table = &s.create("table").addComponent<game::carrotate>();
    });
    game::GameManager::instance->followcheckpoint = *target;
    step(1);
    // The arrow stands at the origin and the checkpoint is as far along X as along Z, so its
    // heading is 45 degrees.
    EXPECT_NEAR(arrow->transform().eulerAngles().y, 45, 1e-2);
    float y0 = table->transform().eulerAngles().y;
    step(10);
    // Two degrees a frame for ten frames. deltaAngle keeps this right across the wrap: from 350 to
    // 10 is 20, not -340.
    EXPECT_NEAR(nw::Mathf::deltaAngle(y0, table->transform().eulerAngles().y), 20, 1e-2);
}

}  // namespace
