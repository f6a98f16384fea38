// R puts a stuck car back on its route: the nearest point of the level's centre line,
// facing along it, at a standstill, short of a checkpoint gate, with the camera behind it;
// too fast, it says so and does nothing.
#include <gtest/gtest.h>

#include "game/camera/CamerFollow.h"
#include "game/mission/GameManager.h"
#include "game/mission/RouteInfo.h"
#include "game/mission/objective.h"
#include "game/objects/RouteReset.h"
#include "platform/input/Input.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

using game::nearestOnRoute;
using nw::Vec3;

TEST(NearestOnRoute, PicksTheClosestSegmentAndItsDirection) {
    // A square driven anticlockwise seen from above: +X, then +Z, then -X, then -Z.
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        Vec3 at;
        bool loop;
        Vec3 point, forward;
    };
    const Case cases[] = {
        {{4, 0, -3}, true, {4, 0, 0}, {1, 0, 0}},     // beside the first side
        {{13, 2, 6}, true, {10, 0, 6}, {0, 0, 1}},    // off the second, above it
        {{-2, 0, 5}, true, {0, 0, 5}, {0, 0, -1}},    // the closing side of a loop
        {{-2, 0, 7}, false, {0, 0, 10}, {-1, 0, 0}},  // open: the end of the last side
    };
    for (const Case& c : cases) {
        game::RoutePoint p = nearestOnRoute(square, c.loop, c.at);
        ASSERT_TRUE(p.found);
        EXPECT_NEAR(distance(p.position, c.point), 0, 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(distance(p.forward, c.forward), 0, 1e-4f) << c.at.x << "," << c.at.z;
    }
    EXPECT_FALSE(nearestOnRoute({}, true, {}).found);
    EXPECT_FALSE(nearestOnRoute({{1, 0, 1}}, true, {}).found);
}

class RouteResetMission : public nw::test::EngineTest {
protected:
    RouteResetMission() { nw::ensurePhysics(engine); }
    game::GameManager& mission(int mode = 0) {
        nw::prefs().setInt("Mode", mode);
        nw::prefs().setInt("LevelNo", 0);
        scenes::registerGameScenes(engine);
        engine.loadScene(2);
        step(2);
        return *game::GameManager::instance;
    }
    void pressR() {
        engine.input().queueKey(nw::Key::R, true);
        step(1);
        engine.input().queueKey(nw::Key::R, false);
        step(1);
    }
};

TEST_F(RouteResetMission, RPutsTheCarOnTheRingFacingClockwise) {
    game::GameManager& gm = mission();
    nw::Transform& car = gm.vehicleObj->transform();
    // Off the road inside the ring, nose into the grass.
    car.setPosition({0, 0.5f, 80});
    car.setRotation(nw::Quat::euler(0, 200, 0));
    gm.vehicleObj->getComponent<nw::Rigidbody>()->setVelocity({});
    gm.vehicleObj->getComponent<nw::CarPhysics>()->speed = 0;
    pressR();
    Vec3 p = car.position();
    // Level 0's ring point at +Z is (0, 100); clockwise there is +X.
    EXPECT_NEAR(std::hypot(p.x, p.z), 100, 0.5f);
    EXPECT_NEAR(p.x, 0, 3);
    EXPECT_GT(p.y, 3) << "dropped from the plain reset's height";
    EXPECT_GT(dot(car.forward(), Vec3{1, 0, 0}), 0.99f);
    // Let it drop: it lands on its wheels on the road and stays there.
    step(180);
    EXPECT_NEAR(std::hypot(car.position().x, car.position().z), 100, 2);
    EXPECT_GT(car.up().y, 0.95f);
}

TEST_F(RouteResetMission, AtSpeedRDoesNothing) {
    game::GameManager& gm = mission();
    nw::Transform& car = gm.vehicleObj->transform();
    car.setPosition({0, 0.5f, 80});
    step(1);
    gm.vehicleObj->getComponent<nw::CarPhysics>()->externalInput = true;
    gm.vehicleObj->getComponent<nw::Rigidbody>()->setVelocity(car.forward() * 20);  // 72 km/h
    step(1);
    Vec3 before = car.position();
    nw::GameObject* hint = scene().findAny("resetHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
    pressR();
    EXPECT_LT(distance(car.position(), before), 2) << "only moved by its own speed";
    EXPECT_TRUE(hint->activeSelf()) << "it says why";
    EXPECT_EQ(hint->getComponent<nw::Text>()->text, "slow down to reset");
    step(150);
    EXPECT_FALSE(hint->activeSelf()) << "and hides again";
}

// Stuck at a checkpoint's post, R sets the car down short of the gate: the reset counts
// nothing, and driving on through the gate counts it.
TEST_F(RouteResetMission, AResetNeverCountsACheckpoint) {
    game::GameManager& gm = mission();
    auto& route = *gm.levels[0]->getComponent<game::RouteInfo>();
    nw::Transform& gate = route.route[0]->transform();
    nw::Transform& car = gm.vehicleObj->transform();
    auto& physics = *gm.vehicleObj->getComponent<nw::CarPhysics>();
    for (float along : {-1.5f, 0.0f, 2.0f}) {  // before, in and just past the gate's plane
        SCOPED_TRACE(along);
        car.setPosition(gate.position() + gate.forward() * along + gate.right() * 8 +
                        Vec3{0, 0.5f, 0});
        car.setRotation(gate.rotation());
        gm.vehicleObj->getComponent<nw::Rigidbody>()->setVelocity({});
        physics.speed = 0;
        pressR();
        step(120);
        EXPECT_EQ(gm.CollectCheckPoint, 0);
        EXPECT_LT(dot(car.position() - gate.position(), gate.forward()), -2) << "short of it";
    }
    physics.externalInput = true;
    physics.throttleInput = 1;
    for (int i = 0; i < 240 && gm.CollectCheckPoint == 0; ++i) step(1);
    EXPECT_EQ(gm.CollectCheckPoint, 1) << "the gate still counts a drive through it";
}

// After R the camera that draws stands behind the car and looks along it at once: a career
// level's follow view and its mouse orbit (C), and free ride's chase camera.
TEST_F(RouteResetMission, AfterRTheCameraIsBehindTheCarAtOnce) {
    struct Case {
        const char* view;
        int mode;
        game::CamerFollow::Mode follow;
    };
    for (const Case& c : {Case{"follow", 0, game::CamerFollow::Mode::SmoothFollow},
                          Case{"orbit", 0, game::CamerFollow::Mode::MouseOrbit},
                          Case{"free ride", 1, game::CamerFollow::Mode::SmoothFollow}}) {
        SCOPED_TRACE(c.view);
        game::GameManager& gm = mission(c.mode);
        while (!gm.obj->controls->activeSelf()) step(1);  // the briefing hands over
        if (c.mode == 0) {
            auto* follow = gm.obj->camers[0]->getComponent<game::CamerFollow>();
            ASSERT_TRUE(follow && follow->isActiveAndEnabled());
            follow->mode = c.follow;
        }
        step(30);
        nw::Transform& car = gm.vehicleObj->transform();
        // Off the road inside the ring, nose into the grass: R turns it about 110 degrees.
        car.setPosition({0, 0.5f, 80});
        car.setRotation(nw::Quat::euler(0, 200, 0));
        gm.vehicleObj->getComponent<nw::Rigidbody>()->setVelocity({});
        gm.vehicleObj->getComponent<nw::CarPhysics>()->speed = 0;
        step(30);
        pressR();
        nw::Camera* cam = nw::currentCamera();
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->subject.get(), &car) << "it watches the car: trees in the way fade";
        Vec3 f = car.forward(), look = cam->transform().forward();
        f.y = look.y = 0;
        EXPECT_GT(dot(f.normalized(), look.normalized()), 0.9f);
        EXPECT_LT(dot(cam->transform().position() - car.position(), f.normalized()), -3);
    }
}

}  // namespace
