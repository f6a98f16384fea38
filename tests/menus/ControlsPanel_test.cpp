// The Controls panel on the shipped main menu: its rows show the bound keys, a key pressed
// after a click is bound there, one another action holds moves only when the player says
// so, Escape keeps the old key and then leaves the panel, DEFAULTS restores the game's keys,
// and every change is in the store at once.
#include <gtest/gtest.h>

#include <string>

#include "ShippedMenuFixture.h"
#include "game/menus/ControlBindings.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNavigator.h"
#include "scenes/GameScenes.h"

namespace nw::test {
namespace {

class ControlsPanelFlow : public ShippedMenuTest {
protected:
    ControlsPanelFlow() {
        prefs().setInt("PRIVACYPOLICEY", 1);
        scenes::registerGameScenes(engine);
        engine.loadScene(1);
        step(3);
        press("settingsButton");
        press("controlsButton");
    }
    std::string text(const std::string& name) { return find(name).getComponent<Text>()->text; }
    // The caption of action `a`'s key button `slot`.
    std::string keyShown(Action a, int slot) {
        return text("control[" + std::to_string(static_cast<int>(a)) + "]Key" +
                    std::to_string(slot) + "Label");
    }
    void pick(Action a, int slot) {
        press("control[" + std::to_string(static_cast<int>(a)) + "]Key" + std::to_string(slot));
    }
    const Bindings& live() { return engine.input().bindings; }
};

TEST_F(ControlsPanelFlow, RowsShowTheBoundKeys) {
    EXPECT_EQ(text("control[0]Name"), "Throttle");
    EXPECT_EQ(keyShown(Action::Throttle, 0), "Up");
    EXPECT_EQ(keyShown(Action::Throttle, 1), "W");
    EXPECT_EQ(text("control[16]Name"), "Menu back");
    EXPECT_EQ(keyShown(Action::MenuBack, 0), "Esc");
    EXPECT_EQ(keyShown(Action::Screenshot, 1), "-");
    EXPECT_EQ(keyShown(Action::Throttle, nw::kPadSlot), "Right trigger");
    EXPECT_EQ(keyShown(Action::MenuBack, nw::kPadSlot), "Pad B");
}

TEST_F(ControlsPanelFlow, APadAxisChoiceStepsThroughItsAxes) {
    EXPECT_EQ(text("axis[0]Label"), "Steer: Left stick");
    EXPECT_EQ(text("axis[1]Label"), "Throttle: Right trigger");
    press("axis[0]");
    EXPECT_EQ(text("axis[0]Label"), "Steer: Right stick");
    EXPECT_EQ(game::savedBindings(prefs()).axis(DriveAxis::Steer), kPadRightX);
    press("axis[0]");
    press("axis[0]");
    EXPECT_EQ(text("axis[0]Label"), "Steer: Left stick") << "round to the first";
}

TEST_F(ControlsPanelFlow, APadButtonGoesOnlyIntoThePadsSlot) {
    pick(Action::Camera, nw::kPadSlot);
    EXPECT_EQ(text("controlsHint"), "Press the pad button for Camera (Esc keeps Pad X)");
    key(Key::V);  // a keyboard key is not a pad button
    EXPECT_EQ(keyShown(Action::Camera, nw::kPadSlot), "press a button");
    key(Key::PadLeftShoulder);
    EXPECT_EQ(keyShown(Action::Camera, nw::kPadSlot), "Left bumper");
    EXPECT_EQ(live().pad(Action::Camera), Key::PadLeftShoulder);
    EXPECT_EQ(live().keys(Action::Camera)[1], Key::None) << "V went nowhere";
}

TEST_F(ControlsPanelFlow, AKeyInUseMovesOnlyWhenThePlayerSaysSo) {
    pick(Action::Camera, 0);
    EXPECT_EQ(keyShown(Action::Camera, 0), "press a key");
    EXPECT_EQ(text("controlsHint"), "Press the key for Camera (Esc keeps C)");
    key(Key::N);
    ASSERT_TRUE(shown("controlsAsk"));
    EXPECT_EQ(text("controlsAskText"), "N is Nitro. Move it to Camera?");
    press("controlsKeep");
    EXPECT_FALSE(shown("controlsAsk"));
    EXPECT_EQ(live().keys(Action::Camera)[0], Key::C);
    EXPECT_EQ(live().keys(Action::Nitro)[0], Key::N);

    pick(Action::Camera, 0);
    key(Key::N);
    press("controlsMove");
    EXPECT_EQ(keyShown(Action::Camera, 0), "N");
    EXPECT_EQ(keyShown(Action::Nitro, 0), "-");
    EXPECT_EQ(game::savedBindings(prefs()), live()) << "saved at once";

    // A free key needs no question; Escape keeps the key and the panel.
    pick(Action::Camera, 1);
    key(Key::V);
    EXPECT_FALSE(shown("controlsAsk"));
    EXPECT_EQ(keyShown(Action::Camera, 1), "V");
    pick(Action::Reset, 0);
    key(Key::Escape);
    EXPECT_EQ(keyShown(Action::Reset, 0), "R");
    EXPECT_TRUE(shown("controlsPanel")) << "Escape only gave up the new key";
    EXPECT_TRUE(shown("settingsPanel"));

    press("controlsDefaults");
    EXPECT_EQ(live(), Bindings::defaults());
    EXPECT_FALSE(prefs().hasKey(game::kControlBindingsKey));
    EXPECT_EQ(keyShown(Action::Camera, 0), "C");

    key(Key::Escape);  // now the way back
    EXPECT_FALSE(shown("controlsPanel"));
    EXPECT_TRUE(shown("settingsPanel"));
}

TEST_F(ControlsPanelFlow, TheMenusFollowTheirRebindKeys) {
    // Menu confirm on E: the focused button is pressed by E and no longer by Enter.
    pick(Action::MenuConfirm, 0);
    key(Key::E);
    pick(Action::MenuConfirm, 1);
    key(Key::Q);
    key(Key::DownArrow);  // shows the focus
    Button* focus = nullptr;
    for (auto* nav : engine.findObjectsOfType<UiNavigator>())
        if (nav->focus()) focus = nav->focus();
    ASSERT_NE(focus, nullptr);
    const std::string focused = focus->gameObject().name();
    key(Key::Return);
    EXPECT_TRUE(shown("controlsPanel")) << "Enter presses nothing now";
    key(Key::E);
    EXPECT_TRUE(focused.rfind("control[", 0) == 0 ? shown("controlsHint") : true);
    EXPECT_NE(text("controlsHint").find("Press the key"), std::string::npos)
        << "E pressed the focused key button (" << focused << ")";
}

}  // namespace
}  // namespace nw::test
