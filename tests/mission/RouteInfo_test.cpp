// A level's route as the mission controller sees it: the checkpoint count of the level in
// play, and the guide arrow's target on the next checkpoint still to pass.
#include <gtest/gtest.h>

#include "game/mission/GameManager.h"
#include "game/mission/RouteInfo.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

namespace {

using nw::GameObject;

class RouteInfoTest : public nw::test::EngineTest {
protected:
    void SetUp() override {
        build([this](nw::Scene& s) {
            arrowTarget = &s.create("followcheckpoint");
            gm = &s.create("GameManager").addComponent<game::GameManager>();
            gm->followcheckpoint = *arrowTarget;
            // Two levels; only the one in play is active.
            idle = &s.create("levels[1]").addComponent<game::RouteInfo>();
            idle->totalcheckpoint = 7;
            idle->gameObject().setActive(false);
            GameObject& played = s.create("levels[0]");
            info = &played.addComponent<game::RouteInfo>();
            info->totalcheckpoint = 3;
            for (int i = 0; i < 3; ++i) {
                GameObject& cp = s.create("checkpoint", &played);
                cp.transform().setPosition({0, 0, 40.0f * static_cast<float>(i + 1)});
                cp.addComponent<nw::BoxCollider>().isTrigger = true;
                info->route.emplace_back(cp);
            }
        });
        step(1);
    }
    GameObject& cp(size_t i) { return *info->route[i]; }
    float target() { return arrowTarget->transform().position().z; }

    GameObject* arrowTarget = nullptr;
    game::GameManager* gm = nullptr;
    game::RouteInfo* info = nullptr;
    game::RouteInfo* idle = nullptr;
};

TEST_F(RouteInfoTest, TheLevelInPlayHandsOverItsCheckpointCount) {
    EXPECT_EQ(gm->totalcheckpoint, 3);
    step(5);
    EXPECT_EQ(gm->totalcheckpoint, 3) << "a level that is not in play stays quiet";
}

TEST_F(RouteInfoTest, TheGuideArrowAimsAtTheFirstShownCheckpointWithItsTrigger) {
    EXPECT_FLOAT_EQ(target(), 40);
    nw::destroy(*cp(0).getComponent<nw::BoxCollider>());  // passed
    step(2);
    EXPECT_FLOAT_EQ(target(), 80);
    cp(1).setActive(false);  // hidden ones are not next
    step(1);
    EXPECT_FLOAT_EQ(target(), 120);
    nw::destroy(*cp(2).getComponent<nw::BoxCollider>());
    step(2);
    EXPECT_FLOAT_EQ(target(), 120) << "with all passed it stays on the last";
}

}  // namespace
