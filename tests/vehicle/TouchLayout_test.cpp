// The touch controls' layout: sized about their centres, mirrored for the left hand, kept on
// the screen; through the shipped mission on the phone's branch, read from the store when
// shown and changed by the pause panel's buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/mission/GameManager.h"
#include "game/vehicle/TouchLayout.h"
#include "objects/MissionObjectsFixture.h"
#include "objects/StraightLevel.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "scenes/GameScenes.h"

namespace {

using game::TouchLayout;

TEST(TouchLayoutPlace, SizedAboutTheCentreMirroredAndKeptOnScreen) {
    struct Case {
        const char* what;
        nw::Rect designed;
        int size;
        bool leftHand;
        nw::Rect placed;
    };
    const Case cases[] = {
        {"as designed", {40, 570, 130, 130}, 100, false, {40, 570, 130, 130}},
        {"mirrored", {40, 570, 130, 130}, 100, true, {1110, 570, 130, 130}},
        {"bigger about its centre", {200, 300, 100, 100}, 140, false, {180, 280, 140, 140}},
        {"smaller and mirrored", {200, 300, 100, 100}, 60, true, {1000, 320, 60, 60}},
        {"kept inside the screen", {1150, 600, 130, 120}, 160, false, {1072, 528, 208, 192}},
        {"a size out of range is held to it",
         {200, 300, 100, 100},
         500,
         false,
         {170, 270, 160, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const nw::Rect r = TouchLayout::place(c.designed, 1280, 720, c.size, c.leftHand);
        EXPECT_FLOAT_EQ(r.x, c.placed.x);
        EXPECT_FLOAT_EQ(r.y, c.placed.y);
        EXPECT_FLOAT_EQ(r.width, c.placed.width);
        EXPECT_FLOAT_EQ(r.height, c.placed.height);
    }
}

class TouchLayoutMission : public objects_test::MissionObjects {
protected:
    nw::Rect rect(const char* name) {
        return scene().findAny(name)->getComponent<nw::UiRect>()->rect;
    }
    void press(const char* name) {
        ASSERT_TRUE(scene().findAny(name)->getComponent<nw::Button>()->click()) << name;
        step(1);
    }
};

TEST_F(TouchLayoutMission, TheSavedLayoutHoldsAndThePausePanelChangesIt) {
    engine.platform = "android";
    scenes::registerGameScenes(engine);
    engine.contentDir =
        objects_test::straightLevelContent(dataPath() / "tables", nlohmann::json::array(), 0);
    nw::prefs().setInt(TouchLayout::kLeftHandKey, 1);
    nw::prefs().setInt(TouchLayout::kSizeKey, 120);
    nw::prefs().setInt("LevelNo", 0);
    engine.loadScene(2);
    step(1);
    runFor(8);  // the briefing, then the controls come up
    ASSERT_TRUE(scene().findAny("touchPedals")->activeInHierarchy());
    // The left pedal, 130 square at x 40 as designed: on the right, 156 square.
    EXPECT_FLOAT_EQ(rect("leftbtn").x, 1280 - 105 - 78);
    EXPECT_FLOAT_EQ(rect("leftbtn").width, 156);

    gm().Pause();
    step(1);
    press("leftHandButton");
    press("smallerButton");
    press("smallerButton");
    EXPECT_EQ(nw::prefs().getInt(TouchLayout::kLeftHandKey), 0);
    EXPECT_EQ(nw::prefs().getInt(TouchLayout::kSizeKey), 80);
    gm().Resume();
    step(1);
    EXPECT_FLOAT_EQ(rect("leftbtn").x, 105 - 52);
    EXPECT_FLOAT_EQ(rect("leftbtn").width, 104);
}

}  // namespace
