// Keys and pad events from SDL's event queue reach the input state's edges in the right
// frames.
#include <gtest/gtest.h>

#include <utility>

#include "platform/input/Input.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

using SdlInput = OffscreenFixture;

TEST_F(SdlInput, KeyDownHeldAndUpEdgesLandInTheirFrames) {
    for (Key k : {Key::UpArrow, Key::W, Key::P, Key::N, Key::G, Key::R, Key::E, Key::C, Key::A}) {
        SCOPED_TRACE(keyName(k));
        InputState& in = engine.input();
        session->pushKey(k, true);
        drawFrame();
        EXPECT_TRUE(in.keyDown(k));
        EXPECT_TRUE(in.key(k));
        drawFrame();
        EXPECT_FALSE(in.keyDown(k));
        EXPECT_TRUE(in.key(k));
        session->pushKey(k, false);
        drawFrame();
        EXPECT_TRUE(in.keyUp(k));
        EXPECT_FALSE(in.key(k));
        drawFrame();
        EXPECT_FALSE(in.keyUp(k));
    }
}

TEST_F(SdlInput, PadDrivesTheDrivingActionsAlongsideTheKeyboard) {
    InputState& in = engine.input();
    // The right trigger is the throttle's pad button, beside the keyboard's up arrow.
    session->pushPadAxis(PadAxis::TriggerRight, 0.9f);
    drawFrame();
    EXPECT_TRUE(in.keyDown(Key::PadRightTrigger));
    EXPECT_TRUE(in.actionDown(Action::Throttle));
    // The keyboard holds the throttle too; letting the trigger go must not release it.
    session->pushKey(Key::UpArrow, true);
    drawFrame();
    EXPECT_FALSE(in.actionDown(Action::Throttle));
    session->pushPadAxis(PadAxis::TriggerRight, 0);
    drawFrame();
    EXPECT_TRUE(in.action(Action::Throttle));
    session->pushKey(Key::UpArrow, false);
    drawFrame();
    EXPECT_TRUE(in.actionUp(Action::Throttle));

    // The stick steers through the dead zone as the d-pad; the left trigger brakes.
    struct Case {
        PadAxis axis;
        float value;
        Key key;
        Action action;
    };
    for (Case c : {Case{PadAxis::LeftX, -0.8f, Key::PadLeft, Action::Left},
                   Case{PadAxis::LeftX, 0.8f, Key::PadRight, Action::Right},
                   Case{PadAxis::TriggerLeft, 1, Key::PadLeftTrigger, Action::Brake}}) {
        SCOPED_TRACE(keyName(c.key));
        session->pushPadAxis(c.axis, c.value * 0.2f);  // inside the dead zone
        drawFrame();
        EXPECT_FALSE(in.key(c.key));
        session->pushPadAxis(c.axis, c.value);
        drawFrame();
        EXPECT_TRUE(in.keyDown(c.key));
        EXPECT_TRUE(in.actionDown(c.action));
        session->pushPadAxis(c.axis, 0);
        drawFrame();
        EXPECT_TRUE(in.keyUp(c.key));
    }
    // The stick's lean is also the tilt scheme's axis, zero inside its dead zone.
    for (auto [lean, tilt] :
         {std::pair{0.05f, 0.0f}, std::pair{-0.5f, -0.5f}, std::pair{1.0f, 1.0f}}) {
        session->pushPadAxis(PadAxis::LeftX, lean);
        drawFrame();
        EXPECT_NEAR(in.axis("Tilt"), tilt, 0.01f) << lean;
    }
    session->pushPadAxis(PadAxis::LeftX, 0);
    drawFrame();
    EXPECT_FLOAT_EQ(in.axis("Tilt"), 0);

    // B is nitro's pad button and the menus' way back.
    session->pushPadButton(PadButton::B, true);
    drawFrame();
    EXPECT_TRUE(in.keyDown(Key::PadB));
    EXPECT_TRUE(in.actionDown(Action::Nitro));
    EXPECT_TRUE(in.actionDown(Action::MenuBack));
    session->pushPadButton(PadButton::B, false);
    drawFrame();
    EXPECT_TRUE(in.keyUp(Key::PadB));
}

TEST_F(SdlInput, MouseButtonsAndPositionFeedThePointer) {
    session->pushMouseMove({100, 20});
    session->pushMouseButton({100, 20}, true);
    drawFrame();
    InputState& in = engine.input();
    EXPECT_TRUE(in.mouseButtonDown(0));
    // Input positions count from the bottom-left corner.
    EXPECT_FLOAT_EQ(in.mousePosition().x, 100);
    EXPECT_FLOAT_EQ(in.mousePosition().y, 700);
    session->pushMouseButton({100, 20}, false);
    drawFrame();
    EXPECT_TRUE(in.mouseButtonUp(0));
}

TEST_F(SdlInput, MouseActsAsATouchOnTheAndroidBranch) {
    engine.platform = "android";
    session->pushMouseButton({300, 200}, true);
    drawFrame();
    InputState& in = engine.input();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    session->pushMouseMove({320, 200});
    drawFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    session->pushMouseButton({320, 200}, false);
    drawFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    drawFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// A minimise (or the window hidden) holds until a restore; the desktop loop runs no frame
// meanwhile.
TEST_F(SdlInput, AMinimisedWindowIsHiddenUntilRestored) {
    EXPECT_FALSE(session->hidden());
    session->pushWindowShown(false);
    drawFrame();
    EXPECT_TRUE(session->hidden());
    drawFrame();
    EXPECT_TRUE(session->hidden()) << "it stays so with no event";
    long returns = engine.windowReturns;
    session->pushWindowShown(true);
    drawFrame();
    EXPECT_FALSE(session->hidden());
    EXPECT_EQ(engine.windowReturns, returns + 1) << "the game hears that the window came back";
    session->pushWindowShown(true);
    drawFrame();
    EXPECT_EQ(engine.windowReturns, returns + 1) << "a restore of a shown window is no return";
}

}  // namespace
}  // namespace nw::test
