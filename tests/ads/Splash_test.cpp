// The splash: on to the menu after its delay with "Reset" cleared, or, with the ad test
// panels asked for, held on the panels until their own button moves on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdsFixture.h"
#include "game/ads/AdTestGate.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"

namespace ads_test {
namespace {

TEST_F(AdsTest, TheSplashMovesOnOrHoldsTheAdTestPanels) {
    settingsFiles("");
    scenes::registerGameScenes(engine);
    for (bool testing : {false, true}) {
        SCOPED_TRACE(testing);
        engine.adTests = testing;
        nw::prefs().setInt("Reset", 1);
        engine.loadScene(0);
        step(30);
        EXPECT_EQ(nw::prefs().getInt("Reset"), testing ? 1 : 0)
            << "the held switch has not started";
        step(45);
        EXPECT_EQ(engine.activeScene().buildIndex(), testing ? 0 : 1);
        if (testing) {
            EXPECT_TRUE(scene().findAny("adTests")->activeSelf());
            ASSERT_TRUE(scene().findAny("testToSelection")->getComponent<nw::Button>()->click());
            EXPECT_TRUE(scene().findAny("testSelection")->activeSelf());
            EXPECT_FALSE(scene().findAny("testMenu")->activeSelf());
            ASSERT_TRUE(scene().findAny("testContinue")->getComponent<nw::Button>()->click());
            step(2);
            EXPECT_EQ(engine.activeScene().buildIndex(), 1);
        }
    }
}

}  // namespace
}  // namespace ads_test
