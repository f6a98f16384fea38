// The mission's prompts fit the device: on the phone a tap and the touch-control choices;
// on the desktop the continue offer names a click, Enter and the pad's A (Space), each of
// which takes it, and the pause panel offers no touch controls.
#include <gtest/gtest.h>

#include <string>

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

namespace keys = game::keys;

// Both tests load the mission again for each of their cases in one engine, so a case starts from a
// new scene while the engine and the saved preferences carry over from the case before.
class DevicePrompts : public nw::test::EngineTest {
protected:
    // The platform is set before the scene loads, so that whatever reads it while the mission
    // starts sees the one under test. The returned reference belongs to this load; the next call
    // replaces the mission.
    game::GameManager& mission(const std::string& platform) {
        engine.platform = platform;
        scenes::registerGameScenes(engine);
        engine.loadScene(keys::MissionScene);
        step(2);
        return *game::GameManager::instance;
    }
    // A missing object, or one without a text, gives "?", so a wrong name shows up as a failed
    // comparison instead of a null access.
    std::string text(const std::string& name) {
        nw::GameObject* o = scene().findAny(name);
        return o && o->getComponent<nw::Text>() ? o->getComponent<nw::Text>()->text : "?";
    }
    // Reads the object's own flag, whatever its parents' state, so the choices can be checked
    // without opening the pause panel. An absent object counts as inactive.
    bool activeSelf(const std::string& name) {
        nw::GameObject* o = scene().findAny(name);
        return o && o->activeSelf();
    }
};

TEST_F(DevicePrompts, EachPlatformShowsItsOwnPromptsAndChoices) {
    struct Case {
        const char* platform;
        const char* hint;
        bool touchChoices;
    };
    const Case cases[] = {{"android", "Tap anywhere", true},
                          {"desktop", "Click, press Enter or the pad's A", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        mission(c.platform);
        EXPECT_EQ(text("continueHint"), c.hint);
        EXPECT_EQ(activeSelf("controlsCaption"), c.touchChoices);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(activeSelf("controlbtn[" + std::to_string(i) + "]"), c.touchChoices) << i;
    }
}

TEST_F(DevicePrompts, TheNamedKeysTakeTheContinueOfferOnTheDesktopOnly) {
    struct Case {
        const char* platform;
        nw::Key key;
        bool takes;
    };
    const Case cases[] = {
        {"desktop", nw::Key::Mouse0, true}, {"desktop", nw::Key::Return, true},
        {"desktop", nw::Key::Space, true},  {"desktop", nw::Key::W, false},
        {"android", nw::Key::Mouse0, true}, {"android", nw::Key::Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + nw::keyName(c.key));
        game::GameManager& gm = mission(c.platform);
        // The preference outlives the reload, so a 1 left by the case before would read as this
        // case's answer.
        nw::prefs().setInt(keys::WatchADtoContiou, 0);
        gm.WatchVideoAdPanel->setActive(true);
        // The offer gets one frame on screen before the key goes down, and the key is released
        // afterwards so that it isn't still held when the next case begins.
        step(1);
        engine.input().queueKey(c.key, true);
        step(1);
        engine.input().queueKey(c.key, false);
        step(1);
        EXPECT_EQ(nw::prefs().getInt(keys::WatchADtoContiou), c.takes ? 1 : 0);
    }
}

}  // namespace
