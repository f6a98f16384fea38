// Mission cameras placed on the player's car when switched on, and keeping it in view.
#include <gtest/gtest.h>

#include "game/camera/CarFraming.h"
#include "game/mission/GameManager.h"
#include "support/EngineFixture.h"

namespace {

using game::CarFraming;

// SetUp leaves the camera object switched off and far from the car. Placement happens when it is
// switched on, so a test sets the framing's fields first and then calls setActive(true).
class CarFramingTest : public nw::test::EngineTest {
protected:
    void SetUp() override {
        build([this](nw::Scene& s) {
            car = &s.create("car");
            car->transform().setPosition({100, 0, 50});
            car->transform().setRotation(nw::Quat::euler(10, 90, 0));  // +X, nose up
            s.create("GameManager").addComponent<game::GameManager>().vehicleObj = *car;
            cam = &s.create("camera");
            cam->transform().setPosition({0, 12, -20});
            framing = &cam->addComponent<CarFraming>();
            cam->setActive(false);
        });
    }
    // Cosine of the angle between the camera's forward axis and the line to a point lookHeight
    // above the car: 1 is dead on, and 0.9999 is under one degree off.
    float facing() const {
        nw::Vec3 to = car->transform().position() + nw::Vec3{0, framing->lookHeight, 0} -
                      cam->transform().position();
        return dot(cam->transform().forward(), to.normalized());
    }
    nw::GameObject* car = nullptr;
    nw::GameObject* cam = nullptr;
    CarFraming* framing = nullptr;
};

TEST_F(CarFramingTest, SwitchedOnItStandsAtTheOffsetInTheCarsLevelFrameLookingAtIt) {
    framing->offset = {2, 3, -8};  // right, up, behind
    cam->setActive(true);
    nw::Vec3 p = cam->transform().position();
    // The car faces +X: behind is -X, its right is -Z; the nose-up pitch is ignored.
    EXPECT_NEAR(p.x, 92, 1e-3f);
    // From the car at (100, 0, 50): x = 100 - 8, y = 0 + 3, z = 50 - 2. If the pitch counted, the
    // 8 behind would shift the height by about 1.4 (8 x sin 10).
    EXPECT_NEAR(p.y, 3, 1e-3f);
    EXPECT_NEAR(p.z, 48, 1e-3f);
    EXPECT_GT(facing(), 0.9999f);
}

TEST_F(CarFramingTest, ItWatchesTheCarDriveOffAndCarriedItMovesAlong) {
    cam->setActive(true);
    nw::Vec3 placed = cam->transform().position();
    car->transform().setPosition({130, 0, 50});
    step(1);
    EXPECT_GT(facing(), 0.9999f);
    // Not carried yet, so it only turns to follow the car.
    EXPECT_NEAR(distance(cam->transform().position(), placed), 0, 1e-4f);
    framing->carried = true;
    car->transform().setPosition({130, 5, 60});
    step(1);
    // Only the car's move since the last frame is added, (0, 5, 10); the 30 it drove along X
    // before carried was set is not made up.
    EXPECT_NEAR(distance(cam->transform().position(), placed + nw::Vec3{0, 5, 10}), 0, 1e-3f);
    EXPECT_GT(facing(), 0.9999f);
}

TEST_F(CarFramingTest, PlaceOnlyLeavesTheCameraToItsOwner) {
    framing->placeOnly = true;
    cam->setActive(true);
    nw::Vec3 placed = cam->transform().position();
    car->transform().setPosition({0, 0, 0});
    step(1);
    // Switching on still places the camera once, but the car's jump to the origin afterwards must
    // not move it.
    EXPECT_NEAR(distance(cam->transform().position(), placed), 0, 1e-4f);
}

}  // namespace
