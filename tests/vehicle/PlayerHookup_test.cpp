// Hooking up the vehicle the mission picked: the chase camera, the level cameras, the
// stunt camera and the on-screen pedals all end up on that car, and on no other.
#include <gtest/gtest.h>

#include "game/camera/CamerFollow.h"
#include "game/camera/SceneCameras.h"
#include "game/mission/GameManager.h"
#include "game/mission/objective.h"
#include "game/objects/camerhight.h"
#include "game/vehicle/PlayerHookup.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/PedalButton.h"
#include "platform/store/PrefStore.h"
#include "support/EngineFixture.h"

namespace {

using nw::GameObject;

// Builds a small mission with two cars, two level cameras, a chase camera and five pedals, lets
// one frame run, and checks what was linked to what. The preferences choose the car and the level;
// the GameManager holds the cars, the objective holds the level cameras, and PlayerHookup holds
// the pedals to hand out. Whatever should follow the player is then compared by identity with the
// picked car, and the other car must be left unlinked.
class PlayerHookupTest : public nw::test::EngineTest {
protected:
    void SetUp() override {
        // Both preferences pick the second entry of their lists. With 0, a hookup that took the
        // first entry regardless would pass as well.
        nw::prefs().setInt("CurrentVehicle", 1);
        nw::prefs().setInt("LevelNo", 1);
        build([this](nw::Scene& s) {
            GameObject& maincam = s.create("maincam");
            chase = &maincam.addComponent<nw::ChaseCamera>();
            auto& briefing = s.create("objective").addComponent<game::objective>();
            briefing.time = 1000;
            for (int i = 0; i < 2; ++i) {
                auto& follow = s.create("camers").addComponent<game::CamerFollow>();
                follow.mode = game::CamerFollow::Mode::Fixed;
                briefing.camers.push_back(follow.gameObject());
                follows.push_back(&follow);
            }
            auto& gm = s.create("GameManager").addComponent<game::GameManager>();
            gm.maincam = maincam;
            for (int n = 0; n < 2; ++n) {
                GameObject& car = nw::buildCar(s, nw::CarSpec{});
                auto& fit = car.addComponent<game::ChaseCameraConfig>();
                fit.automatic = false;
                // The cars get 11 and 12, so the chase camera's distance tells whose settings were
                // used; automatic is off so that these figures apply.
                fit.distance = 11.0f + static_cast<float>(n);
                car.addComponent<game::camerhight>();
                // Both cars start inactive, so the picked one being active in the test shows that
                // the mission chose it.
                car.setActive(false);
                gm.vehicles.push_back(car);
                cars.push_back(&car);
            }
            auto& hookup = s.create("playerHookup").addComponent<game::PlayerHookup>();
            // This order of left, right, brake, gas and nitro fixes the order of the pedals
            // vector, and the wired array in the test has to list the car's pedals the same way.
            for (auto* p :
                 {&hookup.left, &hookup.right, &hookup.brake, &hookup.gas, &hookup.nitro}) {
                *p = s.create("pedal").addComponent<nw::PedalButton>();
                pedals.push_back(p->get());
            }
        });
        // One frame does all the linking; the test takes no further step before it checks.
        step(1);
    }
    nw::ChaseCamera* chase = nullptr;
    std::vector<game::CamerFollow*> follows;
    std::vector<GameObject*> cars;
    std::vector<nw::PedalButton*> pedals;
};

TEST_F(PlayerHookupTest, EverythingThatFollowsThePlayerFollowsThePickedCar) {
    GameObject& picked = *cars[1];
    ASSERT_TRUE(picked.activeSelf());
    EXPECT_EQ(chase->playerCar.get(), &picked.transform());
    EXPECT_FLOAT_EQ(chase->distance, 12) << "sized by the picked car's own settings";
    // Both level cameras get the picked car, whereas the stunt camera below is the one for the
    // level being played, at index 1.
    for (auto* f : follows) EXPECT_EQ(f->target.get(), &picked);
    EXPECT_EQ(picked.getComponent<game::camerhight>()->camer.get(), &follows[1]->gameObject())
        << "the stunt camera is the running level's";
    auto& physics = *picked.getComponent<nw::CarPhysics>();
    const nw::Ref<nw::PedalButton>* wired[] = {&physics.leftPedal, &physics.rightPedal,
                                               &physics.brakePedal, &physics.gasPedal,
                                               &physics.nitroPedal};
    // Compares addresses position by position, so two swapped pedals fail here even though all
    // five are set.
    for (size_t i = 0; i < pedals.size(); ++i) EXPECT_EQ(wired[i]->get(), pedals[i]) << i;

    auto& other = *cars[0]->getComponent<nw::CarPhysics>();
    EXPECT_FALSE(other.gasPedal) << "the cars left in the garage keep no pedals";
    EXPECT_FALSE(cars[0]->getComponent<game::camerhight>()->camer);
}

}  // namespace
