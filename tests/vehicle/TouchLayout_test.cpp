// The touch controls' layout: placed by the player's moves and sizes on top of the overall
// size and the hand, kept on the screen and clear of each other, saved as text that is
// read back whole or not at all; through the shipped mission on the phone's branch, the
// pause panel's buttons and the layout screen driven by a finger.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/mission/GameManager.h"
#include "game/vehicle/TouchLayout.h"
#include "game/vehicle/TouchLayoutEditor.h"
#include "game/vehicle/TouchPlaces.h"
#include "game/vehicle/controlswitch.h"
#include "menus/ShippedMenuFixture.h"
#include "objects/MissionObjectsFixture.h"
#include "objects/StraightLevel.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/SteeringWheel.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/GameScenes.h"

namespace {

using game::TouchControl;
using game::TouchLayout;
using game::TouchPlace;
using game::TouchSetup;
using nw::Rect;

// The layout's own space: x runs right and y runs down from the top left corner, in units of a
// 1280x720 screen.
const Rect kScreen{0, 0, 1280, 720};

// EXPECT rather than ASSERT, so a wrong rectangle reports every field that is off. EXPECT_FLOAT_EQ
// allows a few rounding steps, no more, so the expected numbers have to be worked out exactly.
void expectRect(const Rect& r, const Rect& want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.width, want.width);
    EXPECT_FLOAT_EQ(r.height, want.height);
}

// The 0.01 slack is for float rounding: a rectangle pushed flush against an edge may land a hair
// past it.
bool inside(const Rect& r, const Rect& area) {
    return r.x >= area.x - 0.01f && r.y >= area.y - 0.01f &&
           r.x + r.width <= area.x + area.width + 0.01f &&
           r.y + r.height <= area.y + area.height + 0.01f;
}

// No two overlap and each is inside the area.
void expectLaidOut(const std::vector<Rect>& rects, const Rect& area) {
    for (size_t i = 0; i < rects.size(); ++i) {
        // The index in the message is the position in the list, which for the touch controls means
        // left, right, brake, gas, wheel.
        EXPECT_TRUE(inside(rects[i], area)) << "control " << i;
        // Starting at i + 1 compares each pair once and keeps a rectangle from being tested
        // against itself.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(game::overlaps(rects[i], rects[j])) << "controls " << i << " and " << j;
    }
}

// A place holds the control's centre and its own size in percent, while a designed rectangle and
// the result hold the top left corner. Most expected numbers below come from finding the centre,
// scaling about it and going back to a corner.
TEST(TouchPlaceControl, SizedAboutItsCentreMovedMirroredAndKeptInside) {
    struct Case {
        const char* what;
        Rect designed;
        // Empty means the player has not moved this control, so the designed rectangle gives the
        // centre.
        std::optional<TouchPlace> place;
        // The overall size in percent, multiplied with the place's own size where there is one.
        int size;
        bool leftHand;
        // Where the control must end up. The mirror does not use it: that turns about the full
        // width, passed separately.
        Rect area;
        Rect placed;
    };
    // Worked through: "mirrored" is 1280 - 40 - 130 = 1110. "Bigger" has its centre at 250, 350
    // and 140 a side, so its corner is 180, 280. "Kept inside" grows to 208x192 about 1215, 660,
    // which would reach 1319, 756, so it is pushed back to 1280 - 208 = 1072 and 720 - 192 = 528.
    // "Moved, then mirrored" takes the centre 600 to 680, less 65 is 615. 120 % of 120 % is 144 %;
    // 160 % of 160 % would be 256 % and is held to 160.
    const Case cases[] = {
        {"as designed", {40, 570, 130, 130}, {}, 100, false, kScreen, {40, 570, 130, 130}},
        {"mirrored", {40, 570, 130, 130}, {}, 100, true, kScreen, {1110, 570, 130, 130}},
        {"bigger about its centre",
         {200, 300, 100, 100},
         {},
         140,
         false,
         kScreen,
         {180, 280, 140, 140}},
        {"smaller and mirrored", {200, 300, 100, 100}, {}, 60, true, kScreen, {1000, 320, 60, 60}},
        {"kept inside the screen",
         {1150, 600, 130, 120},
         {},
         160,
         false,
         kScreen,
         {1072, 528, 208, 192}},
        {"a size out of range is held to it",
         {200, 300, 100, 100},
         {},
         500,
         false,
         kScreen,
         {170, 270, 160, 160}},
        {"moved",
         {40, 570, 130, 130},
         TouchPlace{600, 400, 100},
         100,
         false,
         kScreen,
         {535, 335, 130, 130}},
        {"moved, then mirrored",
         {40, 570, 130, 130},
         TouchPlace{600, 400, 100},
         100,
         true,
         kScreen,
         {615, 335, 130, 130}},
        {"its own size times the overall",
         {0, 0, 100, 100},
         TouchPlace{500, 400, 120},
         120,
         false,
         kScreen,
         {428, 328, 144, 144}},
        {"the product held to 160 %",
         {0, 0, 100, 100},
         TouchPlace{500, 400, 160},
         160,
         false,
         kScreen,
         {420, 320, 160, 160}},
        {"kept below the top strip",
         {0, 0, 100, 100},
         TouchPlace{500, 60, 100},
         100,
         false,
         {0, 150, 1280, 570},
         {450, 150, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchSetup setup;
        setup.size = c.size;
        setup.leftHand = c.leftHand;
        const TouchControl control{"b", c.designed};
        // A null place stands for "not moved"; the pointer otherwise refers into the case, which
        // outlives the call.
        expectRect(game::placeControl(control, c.place ? &*c.place : nullptr, setup, 1280, c.area),
                   c.placed);
    }
}

// The shipped controls' places (touch-controls.json).
std::vector<TouchControl> shippedControls() {
    return {{"leftbtn", {40, 570, 130, 130}},
            {"rightbtn", {190, 570, 130, 130}},
            {"brakebtn", {960, 570, 130, 130}},
            {"gasbtn", {1110, 570, 130, 130}},
            {"steeringWheel", {70, 330, 220, 220}}};
}

// The outcome is checked by its rules, inside the area and no overlaps, and not by exact places,
// so the way the controls are moved apart can change without touching this test.
TEST(TouchArrange, ControlsThatWouldOverlapAreMovedApartInsideTheArea) {
    // The top 150 units are left out, so a control pushed upwards to make room may not enter that
    // strip either.
    const Rect area{0, 150, 1280, 570};
    struct Case {
        const char* what;
        int size;
        bool leftHand;
        game::TouchPlaces places;
    };
    // At 160 % the wheel is 352 square about 180, 440 and reaches down to y 616, while the left
    // pedal, 208 square, is held by the screen's bottom to start at y 512: they cross. In the
    // corner case 140 % of 160 % is held to 160 %, so both pedals are 208 square and start out on
    // the very same spot.
    const Case cases[] = {
        {"the biggest size: the wheel grows onto the left pedal", 160, false, {}},
        {"the same, mirrored", 160, true, {}},
        {"all five put on one spot",
         100,
         false,
         {{"leftbtn", {640, 400, 100}},
          {"rightbtn", {640, 400, 100}},
          {"brakebtn", {640, 400, 100}},
          {"gasbtn", {640, 400, 100}},
          {"steeringWheel", {640, 400, 160}}}},
        {"two in a corner",
         140,
         false,
         {{"gasbtn", {1280, 720, 160}}, {"brakebtn", {1280, 720, 160}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TouchSetup setup{c.size, c.leftHand, c.places};
        expectLaidOut(game::arrangeTouch(shippedControls(), setup, 1280, area), area);
    }
}

TEST(TouchArrange, ALayoutWithoutOverlapsStaysAndAPinnedControlDoesNotMove) {
    const Rect area{0, 150, 1280, 570};
    // The first two share the edge at x 100. Touching is not overlapping, so even these must not
    // be moved.
    std::vector<Rect> clear = {{0, 150, 100, 100}, {100, 150, 100, 100}, {500, 500, 200, 200}};
    std::vector<Rect> kept = clear;
    game::separate(kept, area);
    for (size_t i = 0; i < clear.size(); ++i) expectRect(kept[i], clear[i]);

    // The grown one (pinned) stays; the one it now covers makes room.
    std::vector<Rect> grown = {{400, 400, 200, 200}, {550, 450, 100, 100}};
    // The last argument is the index of the pinned rectangle. The two overlap by 50 across, x 550
    // to 600, and only the first may give way.
    game::separate(grown, area, 1);
    expectRect(grown[1], {550, 450, 100, 100});
    expectLaidOut(grown, area);
}

// The written form is name, centre x, centre y and percent, parted by single spaces, with a
// semicolon between entries and none after the last. The reader accepts exactly that, so whatever
// is stored was either written this way or is refused.
TEST(TouchPlacesText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    const game::TouchPlaces places = {{"gasbtn", {1000, 600, 120}}, {"leftbtn", {80, 640, 60}}};
    const std::string text = game::touchPlacesText(places);
    EXPECT_EQ(text, "gasbtn 1000 600 120;leftbtn 80 640 60");
    EXPECT_EQ(game::parseTouchPlaces(text, nullptr), places);
    // Empty text is a valid layout with nothing moved, which is different from the empty optional
    // returned for bad text.
    EXPECT_EQ(game::parseTouchPlaces("", nullptr), game::TouchPlaces{});

    // Several of these hold a good entry beside the bad part, such as the one ending in a
    // semicolon. The whole text is still refused; no entry is salvaged.
    const char* bad[] = {
        "gasbtn 1000 600",                // a field short
        "gasbtn 1000 600 120 7",          // one too many
        "gasbtn 1000.5 600 120",          // not whole
        "gasbtn 1e3 600 120",             // nor in another notation
        "gasbtn 1281 600 120",            // off the screen
        "gasbtn 100 -1 120",              // above it
        "gasbtn 100 600 40",              // too small
        "gasbtn 100 600 161",             // too big
        "gas'btn 100 600 120",            // not a name
        "gasbtn 1 1 100;gasbtn 2 2 100",  // twice
        "gasbtn 1 1 100;",                // an empty entry
        "gasbtn  1 1 100",                // a doubled space
        "gasbtn 99999999999 1 100",       // past an int
    };
    for (const char* t : bad) {
        SCOPED_TRACE(t);
        // Declared inside the loop, so a reason left by an earlier text cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(game::parseTouchPlaces(t, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
}

// Runs on the engine's fixture because the values go through the real preference store and the
// log.
class TouchSaved : public nw::test::EngineTest {};

TEST_F(TouchSaved, BadValuesAreLoggedOnceAndTheDefaultsStand) {
    nw::PrefStore& store = nw::prefs();
    // Good values come first, so the later checks prove a fall back to the defaults, 100 % and
    // right-handed, and not to the last values that could be read.
    store.setInt(game::kTouchSizeKey, 120);
    store.setInt(game::kTouchLeftHandKey, 1);
    store.setString(game::kTouchPlacesKey, "gasbtn 900 500 80");
    TouchSetup good = game::savedTouchSetup(store);
    EXPECT_EQ(good.size, 120);
    EXPECT_TRUE(good.leftHand);
    EXPECT_EQ(good.places.at("gasbtn"), (TouchPlace{900, 500, 80}));

    store.setInt(game::kTouchSizeKey, 500);
    store.setInt(game::kTouchLeftHandKey, 7);
    store.setString(game::kTouchPlacesKey, "gasbtn nine 500 80");
    // Cleared after the bad values are stored and before the first read, so the count below covers
    // these three reads alone.
    nw::Log::clear();
    for (int read = 0; read < 3; ++read) {
        const TouchSetup s = game::savedTouchSetup(store);
        EXPECT_EQ(s.size, 100);
        EXPECT_FALSE(s.leftHand);
        EXPECT_TRUE(s.places.empty());
    }
    int lines = 0;
    for (const auto& l : nw::Log::lines())
        if (l.text.find("touch controls:") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << "one line for the three, not one a read";
    EXPECT_TRUE(nw::Log::contains("TouchSize 500", nw::LogLevel::Error));
    EXPECT_TRUE(nw::Log::contains("TouchLeftHand 7"));
    EXPECT_TRUE(nw::Log::contains("TouchPlaces cannot be read"));
    // Reading must not write: the player's text stays in the store although it was refused.
    EXPECT_EQ(store.getString(game::kTouchPlacesKey), "gasbtn nine 500 80") << "the text is kept";
}

// The shipped mission on the phone's branch, with a finger on the screen.
class TouchLayoutMission : public objects_test::MissionObjects {
protected:
    // Prepares the engine but loads no scene, so a test can still store a size or a hand before
    // startMission and have the mission begin with it.
    TouchLayoutMission() {
        engine.platform = "android";
        scenes::registerGameScenes(engine);
        engine.contentDir =
            objects_test::straightLevelContent(dataPath() / "tables", nlohmann::json::array(), 0);
        nw::prefs().setInt("LevelNo", 0);
    }
    // Call it first in a test. A failed ASSERT in here ends this helper only; the test that called
    // it carries on.
    void startMission() {
        engine.loadScene(2);
        step(1);
        runFor(8);  // the briefing, then the controls come up
        ASSERT_TRUE(scene().findAny("touchPedals")->activeInHierarchy());
    }
    // Looked up afresh at each call, so it gives the rectangle as of the last step. The name must
    // exist in the scene, as the result is used unchecked.
    nw::Rect rect(const char* name) {
        return scene().findAny(name)->getComponent<nw::UiRect>()->rect;
    }
    static nw::Vec2 centre(const nw::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // Clicks the button directly, without a touch, then runs one frame. A click that is not
    // accepted fails the test.
    void press(const char* name) {
        ASSERT_TRUE(scene().findAny(name)->getComponent<nw::Button>()->click()) << name;
        step(1);
    }
    // A finger in the 1280x720 layout (touches have their origin bottom-left).
    void touch(int id, nw::TouchPhase phase, nw::Vec2 at) {
        // Flips y: a point at 600 in the layout is queued at 120. It only queues and runs no
        // frame, so a test can put events of two fingers into the same one.
        engine.input().queueTouch(id, {at.x, 720 - at.y}, phase);
    }
    // One finger, number 0, with a frame for each event.
    void finger(nw::TouchPhase phase, nw::Vec2 at) {
        touch(0, phase, at);
        step(1);
    }
    // Moves in four equal steps and not in one jump, since a control can meet others on its way.
    // From x 1150 to 650 the finger passes 1025, 900 and 775.
    void drag(nw::Vec2 from, nw::Vec2 to) {
        finger(nw::TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i)
            finger(nw::TouchPhase::Moved, {from.x + (to.x - from.x) * static_cast<float>(i) / 4,
                                           from.y + (to.y - from.y) * static_cast<float>(i) / 4});
        finger(nw::TouchPhase::Ended, to);
    }
    game::TouchLayoutEditor& editor() {
        return *scene().findAny("touchLayoutPanel")->getComponent<game::TouchLayoutEditor>();
    }
    // Needs a running mission. It leaves the game paused, so a test that wants to see the real
    // controls again has to press DONE and resume.
    void openEditor() {
        gm().Pause();
        step(1);
        press("touchLayoutButton");
        ASSERT_TRUE(scene().findAny("touchLayoutPanel")->activeInHierarchy());
    }
    // Stand-ins in the layout's order: left, right, brake, gas, wheel.
    nw::Rect stand(int i) { return rect(("touchStand[" + std::to_string(i) + "]").c_str()); }
};

TEST_F(TouchLayoutMission, TheSavedLayoutHoldsAndThePausePanelChangesIt) {
    nw::prefs().setInt(game::kTouchLeftHandKey, 1);
    nw::prefs().setInt(game::kTouchSizeKey, 120);
    startMission();
    // The left pedal, 130 square at x 40 as designed: on the right, 156 square.
    EXPECT_FLOAT_EQ(rect("leftbtn").x, 1280 - 105 - 78);
    EXPECT_FLOAT_EQ(rect("leftbtn").width, 156);
    EXPECT_FLOAT_EQ(rect("leftbtnLabel").width, 156) << "the caption follows its control";

    gm().Pause();
    step(1);
    // The hand button toggles, 1 to 0, and each press of the smaller button takes 20 off: 120,
    // 100, 80. The store is checked while still paused, so the presses themselves must save.
    press("leftHandButton");
    press("smallerButton");
    press("smallerButton");
    EXPECT_EQ(nw::prefs().getInt(game::kTouchLeftHandKey), 0);
    EXPECT_EQ(nw::prefs().getInt(game::kTouchSizeKey), 80);
    gm().Resume();
    step(1);
    // The designed centre is 40 + 65 = 105, and 80 % of 130 is 104, half of which is 52.
    EXPECT_FLOAT_EQ(rect("leftbtn").x, 105 - 52);
    EXPECT_FLOAT_EQ(rect("leftbtn").width, 104);
}

TEST_F(TouchLayoutMission, DraggingAControlMovesItSavesItAndTheMirrorTakesTheMovedPlace) {
    startMission();
    openEditor();
    // Hidden by a scale of zero, not switched off: the panel stays active, and that is how the
    // game is still seen to be paused.
    EXPECT_EQ(scene().findAny("pausePanel")->transform().localScale().x, 0)
        << "the pause panel makes way";
    EXPECT_EQ(scene().findAny("touchStand[3]")->getComponent<nw::Text>()->text, "GAS");
    expectRect(stand(3), {1110, 570, 130, 130});

    // GAS, grabbed off its centre, to the middle of the screen: it keeps the grab.
    drag({1150, 600}, {650, 420});
    expectRect(stand(3), {610, 390, 130, 130});
    EXPECT_EQ(editor().selected(), 3);
    // What is saved is the centre, 610 + 65 and 390 + 65, with the control's own size.
    EXPECT_NE(nw::prefs().getString(game::kTouchPlacesKey).find("gasbtn 675 455 100"),
              std::string::npos)
        << nw::prefs().getString(game::kTouchPlacesKey);

    press("touchDone");
    EXPECT_FALSE(scene().findAny("touchLayoutPanel")->activeSelf());
    EXPECT_EQ(scene().findAny("pausePanel")->transform().localScale().x, 1);
    gm().Resume();
    step(1);
    expectRect(rect("gasbtn"), {610, 390, 130, 130});

    gm().Pause();
    step(1);
    press("leftHandButton");
    gm().Resume();
    step(1);
    // The saved centre 675 is mirrored to 605 when the layout is applied, so the corner is at 540.
    expectRect(rect("gasbtn"), {1280 - 675 - 65, 390, 130, 130});
    // A control that was never moved is mirrored from its designed place: 1280 - 40 - 130.
    expectRect(rect("leftbtn"), {1110, 570, 130, 130});
}

TEST_F(TouchLayoutMission, EscapeClosesTheLayoutScreenAndTheGameStaysPaused) {
    startMission();
    openEditor();
    // Down and up get a frame each, so the second Escape further on is a new press and not the
    // first one still held.
    engine.input().queueKey(nw::Key::Escape, true);
    step(1);
    engine.input().queueKey(nw::Key::Escape, false);
    step(1);
    EXPECT_FALSE(scene().findAny("touchLayoutPanel")->activeSelf());
    EXPECT_TRUE(scene().findAny("pausePanel")->activeSelf()) << "still paused";
    EXPECT_EQ(scene().findAny("pausePanel")->transform().localScale().x, 1);
    engine.input().queueKey(nw::Key::Escape, true);
    step(1);
    engine.input().queueKey(nw::Key::Escape, false);
    step(1);
    EXPECT_FALSE(scene().findAny("pausePanel")->activeSelf()) << "the next Escape resumes";
}

// The cases share one mission and run in order, each starting from the layout the one before it
// left, so adding or reordering cases can change the results.
TEST_F(TouchLayoutMission, AControlIsKeptOnTheScreenAndOffTheOthers) {
    startMission();
    openEditor();
    struct Case {
        const char* what;
        int control;
        nw::Vec2 to;                 // where its centre is dragged
        std::optional<Rect> placed;  // none: only kept clear
    };
    const Case cases[] = {
        {"past the right edge", 3, {1400, 600}, Rect{1150, 535, 130, 130}},
        {"past the bottom", 2, {1000, 900}, Rect{935, 590, 130, 130}},
        {"into the top strip", 1, {640, 20}, Rect{575, 150, 130, 130}},
        {"onto the wheel: it stops short", 3, {180, 440}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Grabbed at its centre, the control has no grab offset, so the target is where the centre
        // would go if nothing stopped it. In the first case 1400 would put the right edge at 1465;
        // it is held to 1280, which leaves x at 1150.
        drag(centre(stand(c.control)), c.to);
        if (c.placed) expectRect(stand(c.control), *c.placed);
        expectLaidOut(editor().placed(), {0, 150, 1280, 570});
    }
    EXPECT_GT(stand(3).x, 290) << "right of the wheel, where the drag met it";
}

TEST_F(TouchLayoutMission, ASecondFingerPinchesTheControlBeingDragged) {
    startMission();
    openEditor();
    using P = nw::TouchPhase;
    touch(0, P::Began, {1175, 635});  // GAS, at its centre
    step(1);
    // This finger comes down on BRAKE, which spans x 960 to 1090. As GAS is already held, it must
    // pinch GAS and not pick up the pedal under it.
    touch(1, P::Began, {1075, 635});
    step(1);
    touch(1, P::Moved, {1025, 635});  // spread 100 -> 150 px
    step(1);
    // The size follows the spread against the one the pinch began with: 150 / 100 of 130 is 195.
    EXPECT_FLOAT_EQ(stand(3).width, 195);
    expectLaidOut(editor().placed(), {0, 150, 1280, 570});
    // GAS now starts at 1175 - 97.5 = 1077.5, left of where BRAKE used to end, so BRAKE has to
    // give way. The half unit is slack for rounding.
    EXPECT_LT(stand(2).x + stand(2).width, stand(3).x + 0.5f) << "BRAKE made room";
    // 40 / 100 would be 40 % of the designed size, under the smallest allowed, so the width stays
    // at 0.6 x 130 = 78.
    touch(1, P::Moved, {1135, 635});  // 40 px: held at 60 %
    step(1);
    EXPECT_FLOAT_EQ(stand(3).width, 78);
    // Both fingers lift in the same frame, and the size must still be saved.
    touch(1, P::Ended, {1135, 635});
    touch(0, P::Ended, {1175, 635});
    step(1);
    const auto saved =
        game::parseTouchPlaces(nw::prefs().getString(game::kTouchPlacesKey), nullptr);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->at("gasbtn").size, 60);
}

TEST_F(TouchLayoutMission, SizeDefaultsAndTheNextMissionStart) {
    startMission();
    openEditor();
    drag(centre(stand(0)), {640, 300});  // the left pedal, picked
    expectRect(stand(0), {575, 235, 130, 130});
    // Acts on the control picked by the last drag, 20 % a press: 140 % of 130 is 182.
    press("touchBigger");
    press("touchBigger");
    EXPECT_FLOAT_EQ(stand(0).width, 182);
    EXPECT_FLOAT_EQ(stand(1).width, 130) << "only the one touched last";
    expectLaidOut(editor().placed(), {0, 150, 1280, 570});
    // A copy, because it is compared after the panel has closed and the mission has started again.
    const std::vector<Rect> edited = editor().placed();
    press("touchDone");

    // Read again at the next mission's start.
    gm().Restartp();
    step(2);
    runFor(8);
    ASSERT_TRUE(scene().findAny("touchPedals")->activeInHierarchy());
    // In the layout's order, so that the index also fits the rectangles kept from the editor.
    const char* names[] = {"leftbtn", "rightbtn", "brakebtn", "gasbtn", "steeringWheel"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        expectRect(rect(names[i]), edited[static_cast<size_t>(i)]);
    }

    openEditor();
    press("touchDefaults");
    expectRect(stand(0), {40, 570, 130, 130});
    // Defaults remove the key altogether instead of storing an empty text.
    EXPECT_FALSE(nw::prefs().hasKey(game::kTouchPlacesKey));
    press("touchDone");
    gm().Resume();
    step(1);
    expectRect(rect("leftbtn"), {40, 570, 130, 130});
}

TEST_F(TouchLayoutMission, TheWheelsCaptionShowsOnlyWithTheWheel) {
    startMission();
    // Finds the caption again at each call, so both checks read its present state.
    auto caption = [&] { return scene().findAny("steeringWheelLabel")->getComponent<nw::Text>(); };
    EXPECT_FALSE(caption()->enabled()) << "the pedals are the scheme at the start";
    gm().Pause();
    step(1);
    press("controlbtn[1]");  // WHEEL
    gm().Resume();
    step(1);
    EXPECT_TRUE(caption()->enabled());
    EXPECT_TRUE(scene().findAny("steeringWheel")->getComponent<nw::Image>()->enabled());
}

TEST_F(TouchLayoutMission, TwoFingersDriveAndSteerAtOnce) {
    startMission();
    auto pedal = [&](const char* name) {
        return scene().findAny(name)->getComponent<nw::PedalButton>();
    };
    using P = nw::TouchPhase;
    // Fingers as a touch screen numbers them; no mouse pointer moves.
    touch(1, P::Began, centre(rect("gasbtn")));
    step(1);
    touch(2, P::Began, centre(rect("leftbtn")));
    step(1);
    EXPECT_TRUE(pedal("gasbtn")->pressing);
    EXPECT_TRUE(pedal("leftbtn")->pressing) << "the second finger steers while the first drives";
    // Ends finger 2 alone: the left pedal must let go while the gas pedal, held by finger 1, does
    // not.
    touch(2, P::Ended, centre(rect("leftbtn")));
    step(2);
    EXPECT_FALSE(pedal("leftbtn")->pressing);
    EXPECT_TRUE(pedal("gasbtn")->pressing);

    gm().Pause();
    step(1);
    press("controlbtn[1]");  // WHEEL
    gm().Resume();
    step(1);
    auto* wheel = scene().findAny("steeringWheel")->getComponent<nw::SteeringWheel>();
    // Taken once, before the wheel is turned, so the moves below are measured from one fixed
    // point.
    const nw::Vec2 grab = centre(rect("steeringWheel"));
    touch(3, P::Began, grab);
    step(1);
    touch(3, P::Moved, {grab.x + 90, grab.y});
    step(1);
    EXPECT_NEAR(wheel->input, 0.5f, 1e-4f) << "turned by the finger that took it";
    touch(3, P::Moved, {grab.x + 400, grab.y - 250});  // off the wheel, still holding it
    step(1);
    // However far the finger goes, the input stops at 1.
    EXPECT_NEAR(wheel->input, 1, 1e-4f);
    touch(3, P::Ended, {grab.x + 400, grab.y - 250});
    // The return takes time, so it is given 30 frames before the check.
    step(30);
    EXPECT_NEAR(wheel->input, 0, 1e-4f) << "let go, it springs back";
    EXPECT_TRUE(pedal("gasbtn")->pressing);
}

// The same screen from the main menu's settings, on the phone's branch, where no control
// is shown but their places are read from the same file.
class TouchLayoutMenu : public nw::test::ShippedMenuTest {};

TEST_F(TouchLayoutMenu, TheSettingsOpenItAndItComesBackToThem) {
    engine.platform = "android";
    nw::prefs().setInt("PRIVACYPOLICEY", 1);
    // Stored before the menu scene is loaded; one control is moved and the rest are left as
    // designed, so both kinds are seen below.
    nw::prefs().setString(game::kTouchPlacesKey, "gasbtn 640 400 100");
    scenes::registerGameScenes(engine);
    engine.loadScene(1);
    step(3);
    press("settingsButton");
    press("touchLayoutButton");
    ASSERT_TRUE(shown("touchLayoutPanel"));
    EXPECT_EQ(find("settingsPanel").transform().localScale().x, 0) << "the settings make way";
    EXPECT_FALSE(shown("touchPedals")) << "the controls themselves stay hidden here";
    // The saved centre 640, 400 less half of 130 each way.
    expectRect(find("touchStand[3]").getComponent<nw::UiRect>()->rect, {575, 335, 130, 130});
    expectRect(find("touchStand[0]").getComponent<nw::UiRect>()->rect, {40, 570, 130, 130});
    EXPECT_EQ(TouchLayout::caption(find("touchStand[4]"))->text, "WHEEL");

    press("touchLayoutButton");  // pressed again, behind it (a script can): nothing changes
    key(nw::Key::Escape);        // DONE is the way back
    EXPECT_FALSE(shown("touchLayoutPanel"));
    EXPECT_TRUE(shown("settingsPanel"));
    // The second press must not upset the way back: one Escape closes the screen, and the settings
    // are at full scale, not left at zero.
    EXPECT_EQ(find("settingsPanel").transform().localScale().x, 1);
}

}  // namespace
