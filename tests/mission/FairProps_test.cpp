// Level props a player can drive through: a car held on its road's centre line at town
// speed gets past level 12's helicopter without being pinned behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/mission/GameManager.h"
#include "game/mission/RouteInfo.h"
#include "objects/RouteFollow.h"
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
    const auto& route = *gm.levels[12]->getComponent<game::RouteInfo>();
    ASSERT_GE(route.path.size(), 2u);
    // On the centre line, 40 m before the helicopter (the route point nearest it, then back
    // along the route), at 60 km/h along the road.
    const nw::Vec3 hp = heli->transform().position();
    size_t at = 0;
    for (size_t i = 0; i < route.path.size(); ++i)
        if (nw::distance(route.path[i], hp) < nw::distance(route.path[at], hp)) at = i;
    size_t from = at;
    float back = 0;
    while (from > 0 && back < 40) {
        back += nw::distance(route.path[from], route.path[from - 1]);
        --from;
    }
    ASSERT_GT(back, 39) << "the helicopter stands 40 m or more along its route";
    const nw::Vec3 start = route.path[from];
    const nw::Vec3 along = (route.path[from + 1] - start).normalized();
    nw::Transform& car = gm.vehicleObj->transform();
    auto* drive = gm.vehicleObj->getComponent<nw::CarPhysics>();
    drive->externalInput = true;
    car.setPosition(start + nw::Vec3{0, 0.6f, 0});
    car.setRotation(nw::Quat::lookRotation({along.x, 0, along.z}));
    gm.vehicleObj->getComponent<nw::Rigidbody>()->setVelocity(along * (60 / 3.6f));
    float slowest = 1e9f;
    for (int i = 0; i < 60 * 5; ++i) {
        // Aim at the centre line 12 m ahead; hold 60 km/h.
        nw::Vec3 p = car.position();
        nw::Vec3 to = objects_test::aheadOnRoute(route.path, route.loop, p, 12) - p;
        float angle = nw::signedAngle(car.forward(), {to.x, 0, to.z}, nw::Vec3::up());
        drive->steerInput = std::clamp(angle / 25.0f, -1.0f, 1.0f);
        drive->throttleInput = drive->speed < 60 ? 1.0f : 0.0f;
        step(1);
        if (i > 30) slowest = std::min(slowest, drive->speed);
    }
    // Past the helicopter, along the way the road ran where the car was put.
    const nw::Vec3 p = car.position();
    EXPECT_GT(nw::dot(p - hp, along), 20) << "past the helicopter";
    EXPECT_GT(slowest, 40) << "never held up behind it";
}

}  // namespace
