// The follow camera: smooth follow heading rules, orbit clamps, mode cycling.
#include <gtest/gtest.h>

#include "game/camera/CamerFollow.h"
#include "game/mission/GameManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using game::CamerFollow;

// Moves its object along its own forward axis (or backwards) at a fixed speed.
class Mover final : public nw::Behaviour {
public:
    // In units per second; negative backs the car up without turning its nose, so the direction of
    // travel and the facing can disagree.
    float speed = 0;
    void update() override {
        transform().setPosition(transform().position() +
                                transform().forward() * speed * nw::Time::deltaTime());
    }
};

// Each test starts with the car at the origin facing +X and the camera 10 behind and 5 above it.
// The three pointers only borrow objects that belong to the scene.
class FollowCamera : public nw::test::EngineTest {
protected:
    void SetUp() override {
        build([this](nw::Scene& s) {
            auto& car = s.create("car");
            car.transform().setRotation(nw::Quat::euler(0, 90, 0));  // facing +X
            mover = &car.addComponent<Mover>();
            auto& gmObj = s.create("GameManager");
            gm = &gmObj.addComponent<game::GameManager>();
            auto& camObj = s.create("camera");
            camObj.transform().setPosition({-10, 5, 0});
            cam = &camObj.addComponent<CamerFollow>();
            cam->target = car;
        });
    }
    // Compass heading of the camera as seen from the car, height ignored: 0 is +Z, 90 is +X. A
    // camera at (-10, 5, 0) with the car at the origin gives atan2(-10, 0) = -90, which repeat
    // wraps to 270. Results near 0 could also come out near 360, so a plain tolerance only works
    // away from there, as at 90 and 270.
    float cameraHeadingFromCar() {
        nw::Vec3 d = cam->transform().position() - mover->transform().position();
        return nw::Mathf::repeat(std::atan2(d.x, d.z) * nw::kRad2Deg, 360);
    }
    Mover* mover = nullptr;
    game::GameManager* gm = nullptr;
    CamerFollow* cam = nullptr;
};

TEST_F(FollowCamera, BeforeFollowTheCameraSitsBehindTheNoseEvenWhenReversing) {
    gm->cancelInvoke();  // Follow stays false
    gm->Follow = false;
    mover->speed = -10;
    // The car backs away for these frames, but the heading is measured from wherever it has got
    // to, so the distance covered does not matter.
    step(300);
    // Behind a car facing +X is -X: heading 270 seen from the car.
    EXPECT_NEAR(cameraHeadingFromCar(), 270, 2);
}

TEST_F(FollowCamera, WithFollowAReversingCarIsWatchedFromTheFront) {
    gm->Follow = true;
    mover->speed = -10;
    step(400);
    // Travel is towards -X while the nose points to +X, so the side facing the nose is +X, heading
    // 90.
    EXPECT_NEAR(cameraHeadingFromCar(), 90, 3);
    // And it looks at the car.
    nw::Vec3 toCar = (mover->transform().position() - cam->transform().position()).normalized();
    // A dot product of 0.9 allows about 26 degrees off, since the camera need not aim exactly at
    // the car's origin.
    EXPECT_GT(nw::dot(toCar, cam->transform().forward()), 0.9f);
}

TEST_F(FollowCamera, AStandingCarKeepsTheHeading) {
    gm->Follow = true;
    mover->speed = 10;
    step(200);
    mover->speed = 0;
    // The nose now points to +Z. A camera that followed the nose would swing round to heading 180,
    // so finding it still at 270 shows that turning without moving is ignored.
    mover->transform().setRotation(nw::Quat::euler(0, 0, 0));  // turned on the spot
    step(200);
    EXPECT_NEAR(cameraHeadingFromCar(), 270, 3);
}

TEST_F(FollowCamera, ModeCycleReturnsToSmoothFollowAndLeavesFixedForever) {
    using M = CamerFollow::Mode;
    struct Case {
        M from;
        M after1, after2;
    };
    // Fixed is in neither result column: once left, the cycle alternates between the other two
    // modes. In each case the first change comes from the C key and the second from the on-screen
    // button's handler, so both ways in must agree.
    for (Case c : {Case{M::SmoothFollow, M::MouseOrbit, M::SmoothFollow},
                   Case{M::Fixed, M::SmoothFollow, M::MouseOrbit},
                   Case{M::MouseOrbit, M::SmoothFollow, M::MouseOrbit}}) {
        cam->mode = c.from;
        step(1);
        engine.input().queueKey(nw::Key::C, true);
        step(1);
        EXPECT_EQ(cam->mode, c.after1);
        // Released and stepped before going on, so that the next case's C is a fresh press and not
        // a key still held.
        engine.input().queueKey(nw::Key::C, false);
        step(1);
        cam->CameraButtonClicked();
        EXPECT_EQ(cam->mode, c.after2);
    }
}

TEST_F(FollowCamera, FixedLeavesTheCameraAlone) {
    cam->mode = CamerFollow::Mode::Fixed;
    nw::Vec3 before = cam->transform().position();
    mover->speed = 10;
    step(60);
    // Exact equality, with no tolerance: the car has driven off and the camera must not have moved
    // at all.
    EXPECT_EQ(cam->transform().position(), before);
}

TEST_F(FollowCamera, OrbitClampsPitchAndDistance) {
    cam->mode = CamerFollow::Mode::MouseOrbit;
    step(1);
    engine.input().queueAxis("Mouse Y", -100);  // far upward drag
    engine.input().queueAxis("Mouse ScrollWheel", -100);
    step(5);
    // The inputs are far larger than the ranges, so five frames are enough to reach the limits:
    // pitch 80 and distance 50 here, then -20 and 5 with the signs reversed.
    EXPECT_FLOAT_EQ(cam->orbitY(), 80);
    EXPECT_FLOAT_EQ(cam->orbitSettings.distance, 50);
    engine.input().queueAxis("Mouse Y", 100);
    engine.input().queueAxis("Mouse ScrollWheel", 100);
    step(5);
    EXPECT_FLOAT_EQ(cam->orbitY(), -20);
    EXPECT_FLOAT_EQ(cam->orbitSettings.distance, 5);
    // Both axes go back to zero so that no further input disturbs the long settling run.
    engine.input().queueAxis("Mouse Y", 0);
    engine.input().queueAxis("Mouse ScrollWheel", 0);
    step(400);
    // orbitSettings.distance is the wanted distance and changes at once, while orbitDistance() is
    // the smoothed one that trails it, hence the 400 frames and the looser tolerance. The next
    // check confirms that the camera really stands that far from the car.
    EXPECT_NEAR(cam->orbitDistance(), 5, 0.05);
    EXPECT_NEAR(nw::distance(cam->transform().position(), mover->transform().position()), 5, 0.1);
}

TEST_F(FollowCamera, CameraTiltedUpReadsThreeFiftyAndClampsToEighty) {
    // Switching the component off and on makes it read its starting angles from the transform
    // again, after the rotation has been changed.
    cam->setEnabled(false);
    cam->transform().setRotation(nw::Quat::euler(-10, 0, 0));
    cam->setEnabled(true);
    EXPECT_NEAR(cam->orbitY(), 350, 1e-3);
    cam->mode = CamerFollow::Mode::MouseOrbit;
    step(1);
    // The clamp does not first turn 350 into -10, which would lie inside the -20 to 80 range. It
    // sees a number above 80 and cuts it to 80.
    EXPECT_FLOAT_EQ(cam->orbitY(), 80);
}

TEST_F(FollowCamera, ALongFrameSnapsOntoTheMarkInsteadOfOvershooting) {
    // Stiff dampings over a third of a second would move the camera past its mark by
    // more than twice the gap.
    mover->transform().setPosition({0, 10, 0});
    // Damping 10 times a third of a second is a factor of 3.33. From height 5 with a mark at 15,
    // an unlimited step would add 33.3 and end at 38.3; limited to the whole gap, it ends at 15.
    cam->smoothFollowSettings.heightDamping = 10;
    step(1, 1.0f / 3);
    EXPECT_NEAR(cam->transform().position().y, 15, 1e-3) << "the car's height plus 5";

    cam->mode = CamerFollow::Mode::MouseOrbit;
    cam->orbitSettings.distance = 20;
    cam->orbitSettings.distanceDamping = 10;
    step(1, 1.0f / 3);
    EXPECT_FLOAT_EQ(cam->orbitDistance(), 20);
}

TEST_F(FollowCamera, FrozenTimeKeepsEverythingFinite) {
    gm->Follow = true;
    mover->speed = 10;
    // Thirty moving frames first, so that time stops in the middle of a follow and not at rest.
    step(30);
    nw::Time::setTimeScale(0);
    nw::Vec3 before = cam->transform().position();
    step(30);
    nw::Vec3 p = cam->transform().position();
    // With a frame time of zero, any speed worked out as distance over time would be infinite or
    // not a number, and one such value would spoil the camera's position.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(nw::distance(p, before), 0, 1e-3);
}

}  // namespace

namespace {

// A building between the car and the camera's follow pose holds the camera on the car's
// side of it; the car's own colliders do not; past the building the camera goes back out.
class FollowCameraAndWalls : public nw::test::EngineTest {
protected:
    // Physics has to be in the engine before a test builds its colliders.
    FollowCameraAndWalls() { nw::ensurePhysics(engine); }
};

TEST_F(FollowCameraAndWalls, TheCameraStaysOutOfSolidGeometry) {
    CamerFollow* cam = nullptr;
    nw::GameObject* car = nullptr;
    nw::GameObject* wall = nullptr;
    build([&](nw::Scene& s) {
        car = &s.create("car");
        car->transform().setRotation(nw::Quat::euler(0, 90, 0));  // facing +X
        auto& body = car->addComponent<nw::Rigidbody>();
        // Kinematic, so the car stays at the origin although there is no ground under it.
        body.isKinematic = true;
        car->addComponent<nw::BoxCollider>().size = {2, 1.4f, 4.2f};
        wall = &s.create("building");
        wall->transform().setPosition({-6, 2, 0});
        // Two thick and centred on x = -6, the building fills -7 to -5. The follow pose at x = -10
        // is therefore behind it, and the face towards the car is at x = -5.
        wall->addComponent<nw::BoxCollider>().size = {2, 30, 30};
        s.create("GameManager").addComponent<game::GameManager>().Follow = false;
        auto& camObj = s.create("camera");
        camObj.transform().setPosition({-10, 5, 0});
        cam = &camObj.addComponent<CamerFollow>();
        cam->target = *car;
    });
    step(60);
    nw::Vec3 p = cam->transform().position();
    EXPECT_GT(p.x, -5 + 0.3f) << "in front of the building's face";
    EXPECT_LT(p.x, -1.5f) << "still behind the car";
    // The aim point is 2.5 above the car; 0.999 allows under 3 degrees of error, so the shortened
    // camera must still be aimed properly.
    nw::Vec3 look{0, 2.5f, 0};
    EXPECT_GT(dot(cam->transform().forward(), (look - p).normalized()), 0.999f);
    // With the obstacle gone the camera must return to its full pose, 10 behind and 5 up, which
    // shows that the shortening was not kept.
    wall->setActive(false);
    step(120);
    EXPECT_NEAR(cam->transform().position().x, -10, 0.1f);
    EXPECT_NEAR(cam->transform().position().y, 5, 0.1f);
}

}  // namespace
