// Checkpoint routes, the spawn trigger, save points and the free-ride end point.
#include <gtest/gtest.h>

#include "objects/MissionObjectsFixture.h"

#include "game/objects/checkpoint.h"
#include "game/objects/ending.h"
#include "game/objects/newpath.h"
#include "game/objects/reset.h"
#include "scenes/LevelContent.h"

namespace objects_test {
namespace {

namespace props = scenes::props;
using nw::GameObject;

// The tests call each component's onTriggerEnter themselves instead of driving the car into it, so
// what is counted depends on the order of the calls and not on the physics. A test calls mission()
// before route(), since the step at the end of route() gives the mission controller its total.
class Route : public MissionObjects {
protected:
    // Three checkpoints 20 m apart, built, linked and hidden by the level builder.
    std::vector<GameObject*> route(int total) {
        // Three checkpoints are built whatever `total` is, at z = 0, 20 and 40; `total` only sets
        // the count the level announces. The result lists the level's children in order, so r[0]
        // is the checkpoint at z = 0.
        scenes::LevelContent content;
        content.straight = true;
        content.totalcheckpoint = total;
        for (int i = 0; i < 3; ++i) {
            scenes::ContentItem cp;
            cp.type = "checkpoint";
            cp.at = {0, 0, 20.0f * static_cast<float>(i)};
            content.items.push_back(cp);
        }
        GameObject& level = scene().create("route", &propsRoot());
        scenes::buildLevelContent(scene(), level, kit, content, farAway());
        std::vector<GameObject*> r;
        for (size_t i = 0; i < level.transform().childCount(); ++i)
            r.push_back(&level.transform().child(i).gameObject());
        step(1);  // the route hands its checkpoint count to the mission controller
        return r;
    }
    // The player's collider is looked up on each call and its tag is checked first. A failed
    // ASSERT here leaves only this helper: the test goes on with the checkpoint not passed.
    void pass(GameObject& cp) {
        nw::Collider& playerCollider = *car().getComponentInChildren<nw::BoxCollider>();
        ASSERT_EQ(playerCollider.gameObject().tag(), "Player");
        cp.getComponent<game::checkpoint>()->onTriggerEnter(playerCollider);
    }
};

TEST_F(Route, PassesCountOnceAndRevealTheNextCheckpoint) {
    mission();
    auto r = route(3);
    pass(*r[0]);
    // No frame runs between the two entries, so the second must be ignored by the checkpoint
    // itself; the removal of its trigger is looked for only after the step below.
    pass(*r[0]);
    EXPECT_EQ(gm().CollectCheckPoint, 1);
    EXPECT_FALSE(r[0]->transform().child(0).gameObject().activeSelf()) << "its marker is hidden";
    EXPECT_TRUE(r[1]->activeSelf());
    step(1);
    EXPECT_EQ(r[0]->getComponent<nw::BoxCollider>(), nullptr) << "its trigger is gone";
    EXPECT_FALSE(gm().win);
}

TEST_F(Route, OtherCollidersThanThePlayersAreIgnored) {
    mission();
    auto r = route(3);
    auto& ballProp = prop("ball", farAway(-30));
    // The ball's collider is handed straight to the checkpoint whose turn it is, so only the kind
    // of collider can keep the count at 0.
    r[0]->getComponent<game::checkpoint>()->onTriggerEnter(*ballProp.getComponent<nw::Collider>());
    EXPECT_EQ(gm().CollectCheckPoint, 0);
}

TEST_F(Route, TheLastCheckpointWinsOnceEvenWithItsOwnLateRequest) {
    mission();
    body().isKinematic = true;  // the success push would drive it through the level's rings
    auto r = route(3);
    for (auto* cp : r) {
        // The builder hides the later checkpoints, so each is switched on before its pass.
        cp->setActive(true);
        pass(*cp);
    }
    EXPECT_TRUE(gm().win);
    EXPECT_EQ(r[2]->transform().localScale(), (nw::Vec3{0, 0, 0}));
    EXPECT_TRUE(r[2]->getComponent<game::checkpoint>()->particles->activeSelf());
    runFor(3.1f);
    EXPECT_TRUE(gm().missionEnded()) << "the success sequence's request comes first";
    // Read after the mission has ended but before the reward is in: the check below wants exactly
    // one levelreward on top of this balance. A second payment, after the checkpoint's own
    // request, would show as two.
    int balance = coins();
    runFor(6);  // the checkpoint's own request at 5 s, the count-up done
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
    EXPECT_EQ(coins(), balance + gm().levelreward) << "the reward is paid once";
}

TEST_F(Route, FreeRideCheckpointsNeverWin) {
    mission({{"Mode", 1}});
    auto r = route(3);
    for (auto* cp : r) {
        cp->setActive(true);
        pass(*cp);
    }
    EXPECT_EQ(gm().CollectCheckPoint, 3);
    EXPECT_FALSE(gm().win);
    // Long enough for a checkpoint's own request at 5 s to have come, had the third pass made one.
    runFor(6);
    EXPECT_FALSE(gm().missionEnded());
}

TEST_F(Route, ASpawnTriggerAddsItsPieceOnceWithoutRotation) {
    mission();
    GameObject& trig = scene().create("spawner", &propsRoot());
    trig.transform().setPosition({500, 0, 500});
    trig.addComponent<nw::BoxCollider>().isTrigger = true;
    GameObject& at = scene().create("at", &propsRoot());
    at.transform().setPosition({510, 2, 505});
    at.transform().setRotation(nw::Quat::euler(0, 45, 0));
    // Counts the calls of the factory, so a second piece shows even if it were to share the first
    // one's name and place.
    int made = 0;
    auto& np = trig.addComponent<game::newpath>();
    np.pos = at;
    np.perfeb = [&made](nw::Scene& s) -> GameObject& {
        ++made;
        return s.create("piece");
    };
    nw::Collider& player = *car().getComponentInChildren<nw::BoxCollider>();
    np.onTriggerEnter(player);
    np.onTriggerEnter(player);
    EXPECT_EQ(made, 1);
    GameObject* piece = GameObject::find("piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(nw::distance(piece->transform().position(), {510, 2, 505}), 0, 1e-4);
    // The marker is turned by 45 degrees about y, yet the piece stands at 0: position is taken
    // from the marker, rotation is not.
    EXPECT_NEAR(piece->transform().eulerAngles().y, 0, 1e-3);
}

TEST_F(Route, TheLatestSavePointHoldsTheRestorePoses) {
    mission();
    auto& first = prop("savePoint", farAway());
    auto& second = prop("savePoint", farAway(40));
    auto& saver = *car().getComponent<game::reset>();
    saver.onTriggerEnter(trigger(first));
    EXPECT_TRUE(gm().Savepoint);
    EXPECT_TRUE(saver.Savepoint->activeSelf());
    EXPECT_EQ(gm().resetpos.get(), &first);
    // Entered without leaving the first or resetting anything: the newer point replaces both
    // poses, and the animal's pose is the first child of the save point.
    saver.onTriggerEnter(trigger(second));
    EXPECT_EQ(gm().resetpos.get(), &second);
    EXPECT_EQ(gm().animalpos.get(), &second.transform().child(0).gameObject());
}

TEST_F(Route, TheEndPointClosesAFreeRideOnlyAndEvenWithTimeLeft) {
    // The same entry is made in both modes, so mode 0 shows that the end point leaves a career
    // mission running. In mode 1 the mission ends within the call, while the fail panel is looked
    // for only 1.5 s later.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        mission({{"Mode", mode}});
        auto& end = prop("endPoint", farAway());
        car().getComponent<game::ending>()->onTriggerEnter(trigger(end));
        EXPECT_EQ(gm().missionEnded(), mode == 1);
        EXPECT_EQ(gm().gameover, mode == 1);
        runFor(1.5f);
        EXPECT_EQ(failed(), mode == 1);
    }
}

}  // namespace
}  // namespace objects_test
