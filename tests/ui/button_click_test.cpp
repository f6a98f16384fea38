// Clicks through SDL's event queue: a press and release on the same interactable button
// runs its listeners once; a disabled button, a release elsewhere or a miss run none.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

// Drives one button through queued pointer events and checks what it holds after a frame has been
// drawn. SetUp builds a panel with the button inside it and a listener that counts into clicks.
// The press and release helpers move the pointer, queue the button event and draw one frame, so
// the tests read the button's state and the count only after that frame.
class ButtonClick : public OffscreenFixture {
protected:
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        OffscreenFixture::SetUp();
        engine.buildScene("buttons", [&](Scene& s) {
            GameObject& panel = s.create("pausePanel");
            panel.addComponent<UiRect>().rect = {400, 200, 400, 300};
            GameObject& o = s.create("resumeButton", &panel);
            // The rect is relative to the panel: 400 + 100 gives 500 and 200 + 100 gives 300,
            // which puts the tests' point (600, 340) at the button's centre.
            o.addComponent<UiRect>().rect = {100, 100, 200, 80};  // 500..700 x 300..380 on screen
            o.addComponent<Image>();
            button = &o.addComponent<Button>();
            button->addListener([this] { ++clicks; });
        });
    }
    void press(Vec2 p) {
        session->pushMouseMove(p);
        session->pushMouseButton(p, true);
        drawFrame();
    }
    void release(Vec2 p) {
        session->pushMouseMove(p);
        session->pushMouseButton(p, false);
        drawFrame();
    }
};

TEST_F(ButtonClick, PressAndReleaseOnTheButtonClicksOnce) {
    press({600, 340});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(engine.input().pointerOverUI);
    release({610, 345});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed);
    // A further frame without new events must not run the listener again.
    drawFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, PressAndReleaseInOneFrameStillClicks) {
    // Both button events wait in the queue for a single frame, so comparing only the state at the
    // end of each frame would miss this click.
    session->pushMouseMove({600, 340});
    session->pushMouseButton({600, 340}, true);
    session->pushMouseButton({600, 340}, false);
    drawFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, NotInteractableButtonRunsNoListener) {
    button->interactable = false;
    press({600, 340});
    release({600, 340});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, ReleasingOffTheButtonOrMissingItDoesNotClick) {
    press({600, 340});
    release({900, 600});
    EXPECT_EQ(clicks, 0);
    // This point is outside the panel too, which spans 400..800 x 200..500; the release over the
    // button then has no press on it to complete.
    press({100, 100});
    EXPECT_FALSE(engine.input().pointerOverUI);
    release({600, 340});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, HoverFollowsThePointer) {
    session->pushMouseMove({600, 340});
    drawFrame();
    EXPECT_TRUE(button->hovered);
    session->pushMouseMove({50, 50});
    drawFrame();
    EXPECT_FALSE(button->hovered);
}

}  // namespace
}  // namespace nw::test
