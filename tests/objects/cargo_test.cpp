// The cargo crate: tied onto the roof of the picked car, carried along, and knocked off
// (failing the mission) only by a hard stop.
#include <gtest/gtest.h>

#include "game/mission/GameManager.h"
#include "game/objects/CargoHitch.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/MissionProps.h"
#include "support/EngineFixture.h"

namespace objects_test {
namespace {

using nw::GameObject;

// Drives its kinematic body along +Z at `speed`, one physics step at a time.
class Cruise final : public nw::Behaviour {
public:
    float speed = 0;
    void fixedUpdate() override {
        auto* rb = getComponent<nw::Rigidbody>();
        rb->movePosition(transform().position() + nw::Vec3{0, 0, speed * nw::Time::deltaTime()});
    }
};

class Cargo : public nw::test::EngineTest {
protected:
    Cargo() { nw::ensurePhysics(engine); }
    void SetUp() override {
        build([this](nw::Scene& s) {
            GameObject& car = s.create("car");
            car.transform().setPosition({0, 0.7f, 0});
            car.transform().setRotation(nw::Quat::euler(0, 30, 0));
            car.addComponent<nw::BoxCollider>().size = {1.8f, 1.2f, 4};
            auto& body = car.addComponent<nw::Rigidbody>();
            body.mass = 1200;
            body.isKinematic = true;
            drive = &car.addComponent<Cruise>();
            gm = &s.create("GameManager").addComponent<game::GameManager>();
            gm->vehicles.push_back(car);
            // The crate starts far from the car, as a level places it.
            crate = kit.place(s, s.create("level"), "cargo", {{40, 0, 40}, 0});
        });
        step(1, 0.02f);
        ASSERT_NE(crate, nullptr);
    }
    nw::Vec3 onRoof() {
        nw::Transform& car = gm->vehicleObj->transform();
        return car.inverseTransformPoint(crate->transform().position());
    }
    // Runs at `speed` for a second, then stops dead.
    void runAndStop(float speed) {
        drive->speed = speed;
        step(50, 0.02f);
        drive->speed = 0;
        step(10, 0.02f);
    }

    scenes::props::Kit kit;
    Cruise* drive = nullptr;
    game::GameManager* gm = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(Cargo, TheCrateIsTiedOntoThePickedCarsRoof) {
    nw::Vec3 local = onRoof();
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 1.9f, 0.01f);
    EXPECT_NEAR(local.z, -0.4f, 0.01f);
    auto* joint = crate->getComponent<nw::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.get(), gm->vehicleObj->getComponent<nw::Rigidbody>());
}

TEST_F(Cargo, AnOrdinaryStopKeepsItOnAndTheMissionGoesOn) {
    runAndStop(8);
    ASSERT_NEAR(gm->vehicleObj->transform().position().z, 8, 0.2f);
    EXPECT_NE(crate->getComponent<nw::FixedJoint>(), nullptr);
    EXPECT_NEAR(nw::distance(onRoof(), {0, 1.9f, -0.4f}), 0, 0.1f) << "carried along";
    EXPECT_FALSE(gm->gameover);
}

TEST_F(Cargo, AHardStopKnocksItOffAndFailsTheMission) {
    runAndStop(30);
    EXPECT_EQ(crate->getComponent<nw::FixedJoint>(), nullptr);
    EXPECT_GT(crate->transform().position().z, gm->vehicleObj->transform().position().z + 1)
        << "it flies on";
    EXPECT_TRUE(gm->gameover);
    step(110, 0.02f);
    EXPECT_TRUE(gm->missionEnded());
}

}  // namespace
}  // namespace objects_test
