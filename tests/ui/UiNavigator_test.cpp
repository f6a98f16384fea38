// Keyboard and gamepad control of a screen: the focus moves by arrows and Tab among the
// buttons a click could reach, Enter presses, Escape presses the frontmost way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/BehaviourTypes.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenLoader.h"
#include "platform/ui/UiNavigator.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class UiNavigatorTest : public EngineTest {
protected:
    void SetUp() override {
        types.add<UiNavigator>("UiNavigator");
        build([&](Scene& s) {
            // A 2x2 grid of buttons, a dialog over the right half with two buttons of its
            // own, one of them the way back.
            loadScreenText(s, R"({"objects": [
              {"name": "nav", "behaviours": ["UiNavigator"]},
              {"name": "panel", "rect": [0, 0, 1280, 720], "children": [
                {"name": "b[{i}]", "repeat": 4, "grid": [2, 400, 200], "rect": [100, 100, 200, 100],
                 "color": [1, 1, 1, 1], "button": true},
                {"name": "lower", "rect": [100, 500, 200, 100], "color": [1, 1, 1, 1],
                 "button": {"cancel": true}}
              ]},
              {"name": "dialog", "rect": [450, 0, 830, 720], "color": [0, 0, 0, 1], "active": false,
               "behaviours": ["UiNavigator"], "children": [
                {"name": "ok", "rect": [100, 300, 150, 80], "color": [1, 1, 1, 1], "button": true},
                {"name": "close", "rect": [300, 300, 150, 80], "color": [1, 1, 1, 1],
                 "button": {"cancel": true}}
              ]}]})",
                           "nav.json", types);
        });
        for (const char* n : {"b[0]", "b[1]", "b[2]", "b[3]", "lower", "ok", "close"}) {
            Button* b = scene().findAny(n)->getComponent<Button>();
            b->addListener([this, n] { clicks.push_back(n); });
        }
        step(1);
    }
    void key(Key k) {
        engine.input().queueKey(k, true);
        step(1);
        engine.input().queueKey(k, false);
        step(1);
    }
    std::string focus(const char* on = "nav") {
        Button* f = scene().findAny(on)->getComponent<UiNavigator>()->focus();
        return f ? f->gameObject().name() : "";
    }
    BehaviourTypes types;
    std::vector<std::string> clicks;
};

TEST_F(UiNavigatorTest, ArrowsMoveToTheNearestButtonThatWayAndEnterPresses) {
    key(Key::DownArrow);
    EXPECT_EQ(focus(), "b[0]");  // the first key shows the focus, in reading order
    struct Step {
        Key key;
        const char* focus;
    };
    for (Step s : {Step{Key::RightArrow, "b[1]"}, Step{Key::RightArrow, "b[1]"},
                   Step{Key::DownArrow, "b[3]"}, Step{Key::LeftArrow, "b[2]"},
                   Step{Key::DownArrow, "lower"}, Step{Key::UpArrow, "b[2]"},
                   Step{Key::Tab, "b[3]"}, Step{Key::Tab, "lower"}, Step{Key::Tab, "b[0]"}}) {
        key(s.key);
        EXPECT_EQ(focus(), s.focus) << keyName(s.key);
    }
    EXPECT_TRUE(clicks.empty());
    key(Key::Return);
    key(Key::Space);  // the pad's A
    EXPECT_EQ(clicks, (std::vector<std::string>{"b[0]", "b[0]"}));
}

TEST_F(UiNavigatorTest, ADialogKeepsTheFocusAndEscapePressesItsWayBack) {
    scene().findAny("dialog")->setActive(true);
    step(1);
    std::vector<std::string> names;
    for (Button* b : scene().findAny("nav")->getComponent<UiNavigator>()->reachable())
        names.push_back(b->gameObject().name());
    // b[1] and b[3] lie under the dialog: no click could reach them.
    EXPECT_EQ(names, (std::vector<std::string>{"b[0]", "ok", "close", "b[2]", "lower"}));

    key(Key::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"close"}));  // the frontmost way back
    scene().findAny("dialog")->setActive(false);
    step(1);
    key(Key::Backspace);
    key(Key::PadB);
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "lower", "lower"}));
}

TEST_F(UiNavigatorTest, AFocusedButtonThatGoesAwayLosesTheFocus) {
    key(Key::DownArrow);
    ASSERT_EQ(focus(), "b[0]");
    scene().findAny("b[0]")->getComponent<Button>()->interactable = false;
    step(1);
    EXPECT_EQ(focus(), "");
    EXPECT_FALSE(scene().findAny("b[0]")->getComponent<Button>()->focused);
    key(Key::Return);  // shows the focus again, presses nothing
    EXPECT_EQ(focus(), "b[1]");
    EXPECT_TRUE(clicks.empty());
}

// A panel with a navigator of its own takes the keys while it shows, so one key press never
// presses twice; once it hides, the screen's navigator answers again.
TEST_F(UiNavigatorTest, TheNavigatorEnabledLastAnswersTheKeys) {
    scene().findAny("dialog")->setActive(true);
    step(1);
    key(Key::DownArrow);
    EXPECT_EQ(focus("dialog"), "b[0]");
    EXPECT_EQ(focus(), "");
    key(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b[0]"}));
    scene().findAny("dialog")->setActive(false);
    step(1);
    key(Key::DownArrow);
    EXPECT_EQ(focus(), "b[0]");
}

}  // namespace
}  // namespace nw::test
