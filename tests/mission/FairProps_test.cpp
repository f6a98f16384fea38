// Level props a player can drive through: a car held on the ring's centre line at town
// speed gets past level 12's helicopter without being pinned behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/mission/GameManager.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

class FairProps : public nw::test::EngineTest {
protected:
    FairProps() { nw::ensurePhysics(engine); }
};

TEST_F(FairProps, TheHelicopterLetsACarOnTheCentreLinePass) {
    nw::prefs().setInt("Mode", 0);
    nw::prefs().setInt("LevelNo", 12);
    scenes::registerGameScenes(engine);
    engine.loadScene(2);
    step(2);
    game::GameManager& gm = *game::GameManager::instance;
    nw::GameObject* heli = nullptr;
    for (nw::Transform* t : gm.levels[12]->getComponentsInChildren<nw::Transform>(true))
        if (t->gameObject().name() == "helicopter") heli = &t->gameObject();
    ASSERT_NE(heli, nullptr);
    nw::Vec3 hp = heli->transform().position();
    // On the centre line, 40 m before the helicopter, at 60 km/h along the ring.
    float a = std::atan2(hp.x, hp.z) - 0.4f;
    nw::Transform& car = gm.vehicleObj->transform();
    auto* drive = gm.vehicleObj->getComponent<nw::CarPhysics>();
    drive->externalInput = true;
    nw::Vec3 along{std::cos(a), 0, -std::sin(a)};
    car.setPosition({100 * std::sin(a), 0.6f, 100 * std::cos(a)});
    car.setRotation(nw::Quat::lookRotation(along));
    gm.vehicleObj->getComponent<nw::Rigidbody>()->setVelocity(along * (60 / 3.6f));
    float slowest = 1e9f;
    for (int i = 0; i < 60 * 5; ++i) {
        // Aim at the centre line 12 m ahead; hold 60 km/h.
        nw::Vec3 p = car.position();
        float ahead = std::atan2(p.x, p.z) + 0.12f;
        nw::Vec3 to = nw::Vec3{100 * std::sin(ahead), 0, 100 * std::cos(ahead)} - p;
        nw::Vec3 f = car.forward();
        float side = (f.x * to.z - f.z * to.x) / std::max(0.1f, std::hypot(to.x, to.z));
        drive->steerInput = std::clamp(-3 * side, -1.0f, 1.0f);
        drive->throttleInput = drive->speed < 60 ? 1.0f : 0.0f;
        step(1);
        if (i > 30) slowest = std::min(slowest, drive->speed);
    }
    float travelled = std::atan2(car.position().x, car.position().z) - a;
    EXPECT_GT(travelled * 100, 60) << "past the helicopter";
    EXPECT_GT(slowest, 40) << "never held up behind it";
}

}  // namespace
