// The settings panel: its opening by the stored quality, the arrows at both ends, the older
// picture buttons, and the sound and music toggles on the global listener volume.
#include "game/menus/Settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "MenuFixture.h"
#include "game/progress/Keys.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "scenes/SceneAudio.h"

namespace menus_test {
namespace {

using game::Settings;
namespace keys = game::keys;

// The panel's own tiers are 0 to 2, so an engine still at 7 after an opening or a press shows that
// the panel applied nothing.
constexpr int kUntouched = 7;  // an engine tier the panel never applies

// Each test saves a stored quality if it needs one, calls make() to build a scene and open the
// panel, then presses and reads the result. label() and preset() look through settings_, which
// make() sets, so they may be called only after it. They follow the panel of the latest make().
class SettingsPanel : public MenuTest {
protected:
    // Labels and arrows start shown, as a scene may leave them, so changes are visible.
    Settings& make() {
        // Set before the build, because opening may apply a stored tier; set later, it would wipe
        // out the very change the opening test looks for.
        engine.qualityLevel = kUntouched;
        build([&](nw::Scene& s) {
            // The panel's presses play through the sound manager, and the tests read its two audio
            // sources through SoundManager::instance, so it has to stand in the same scene.
            scenes::addSoundManager(s);
            nw::GameObject& panel = object(s, "settingsPanel");
            Settings& p = panel.addComponent<Settings>();
            settings_ = &p;
            p.next = object(s, "next", &panel);
            p.back = object(s, "back", &panel);
            // The four toggle labels start hidden, the opposite of the tier labels, so an off
            // label seen after opening was switched on by the panel itself.
            p.soundon = object(s, "soundon", &panel, false);
            p.soundoff = object(s, "soundoff", &panel, false);
            p.musicon = object(s, "musicon", &panel, false);
            p.musicoff = object(s, "musicoff", &panel, false);
            for (int t = 0; t < 3; ++t)
                p.qyality.push_back(object(s, "qyality[" + std::to_string(t) + "]", &panel));
            p.lowQualityImage = part<nw::Image>(s, "lowQualityImage", &panel);
            p.mediumQualityImage = part<nw::Image>(s, "mediumQualityImage", &panel);
            p.highQualityImage = part<nw::Image>(s, "highQualityImage", &panel);
            // Plain words serve as sprite names; preset() counts a button as chosen when its
            // sprite equals "on".
            p.spriteSelected = "on";
            p.spriteNotSelected = "off";
        });
        // One frame runs before the panel is handed out, so a test sees it after its opening work.
        step(1);
        return *settings_;
    }
    // Which tier label shows, if exactly one does.
    std::optional<int> label() {
        // An empty result means either no label or several. A stored tier of 3 leaves all three
        // labels shown, so the second one found ends the search with nothing.
        std::optional<int> shown;
        for (int t = 0; t < 3; ++t)
            if (settings_->qyality[static_cast<size_t>(t)]->activeSelf()) {
                if (shown) return std::nullopt;
                shown = t;
            }
        return shown;
    }
    // Which preset button shows as chosen, if exactly one does; -1 for none.
    std::optional<int> preset() {
        // Starting at -1 keeps "none chosen" apart from "several chosen", which gives an empty
        // result. The value is set throughout the loop, so reading it there is valid.
        std::optional<int> chosen = -1;
        const nw::Ref<nw::Image>* images[] = {&settings_->lowQualityImage,
                                              &settings_->mediumQualityImage,
                                              &settings_->highQualityImage};
        for (int t = 0; t < 3; ++t)
            if ((*images[t])->sprite == "on") {
                if (*chosen >= 0) return std::nullopt;
                chosen = t;
            }
        return chosen;
    }

private:
    Settings* settings_ = nullptr;
};

TEST_F(SettingsPanel, OpeningAppliesTheStoredTier) {
    struct Case {
        const char* name;
        // When empty, the key is not written at all, which is a different case from a stored 0.
        std::optional<int> stored;
        int tier;                  // engine tier afterwards
        int savedAfter;            // "QualityLevel" afterwards
        std::optional<int> label;  // the one label shown; none: all three as the scene set them
        bool next, back;
    };
    // Tiers 0 to 2 are applied as stored, and a missing key becomes tier 1 and is saved as 1. With
    // 3 or -2 the engine, the store and the labels all stay as they were. Opening at 0 leaves the
    // back arrow shown; the arrows test sees it hidden after a press of left().
    const Case cases[] = {
        {"absent", std::nullopt, 1, 1, 1, true, true},
        {"0", 0, 0, 0, 0, true, true},
        {"1", 1, 1, 1, 1, true, true},
        {"2", 2, 2, 2, 2, false, true},
        {"3 from the high picture button", 3, kUntouched, 3, std::nullopt, true, true},
        {"negative", -2, kUntouched, -2, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a scene, so without this the "absent" case and its neighbours would
        // read a value left by an earlier one.
        nw::prefs().deleteAll();
        if (c.stored) save({{keys::QualityLevel, *c.stored}});
        Settings& p = make();
        EXPECT_EQ(engine.qualityLevel, c.tier);
        // The fallback -9 matches no expected value, so a key that was not saved fails here
        // instead of passing by chance.
        EXPECT_EQ(saved(keys::QualityLevel, -9), c.savedAfter);
        EXPECT_EQ(label(), c.label);
        EXPECT_EQ(preset(), c.tier == kUntouched ? -1 : c.tier) << "the preset in use shows";
        EXPECT_EQ(p.next->activeSelf(), c.next);
        EXPECT_EQ(p.back->activeSelf(), c.back);
    }
}

TEST_F(SettingsPanel, ArrowsStopAtBothEndsAndApplyAgain) {
    save({{keys::QualityLevel, 0}});
    Settings& p = make();
    p.left();  // already lowest
    EXPECT_EQ(p.shownTier(), 0);
    EXPECT_EQ(engine.qualityLevel, 0);
    EXPECT_FALSE(p.back->activeSelf());
    p.right();
    EXPECT_EQ(label(), 1);
    EXPECT_EQ(engine.qualityLevel, 1);
    EXPECT_EQ(preset(), 1) << "the presets follow the arrows";
    EXPECT_TRUE(p.back->activeSelf());
    p.right();
    EXPECT_EQ(label(), 2);
    EXPECT_FALSE(p.next->activeSelf());
    // The engine already stands at 2 here. Moving it to 7 first is what makes the second
    // application of tier 2 visible.
    engine.qualityLevel = kUntouched;
    p.right();  // already highest: tier 2 applied again
    EXPECT_EQ(p.shownTier(), 2);
    EXPECT_EQ(engine.qualityLevel, 2);
    EXPECT_EQ(saved(keys::QualityLevel), 2);
    p.left();
    EXPECT_EQ(label(), 1);
    EXPECT_TRUE(p.next->activeSelf());
    EXPECT_EQ(engine.qualityLevel, 1);
}

TEST_F(SettingsPanel, AnUnknownStoredTierKeepsTheArrowsStill) {
    // One number just above the range and one just below it: right() must not step 3 to 4 or back
    // into range, and left() must not take -1 any lower.
    for (int stored : {3, -1}) {
        SCOPED_TRACE(stored);
        nw::prefs().deleteAll();
        save({{keys::QualityLevel, stored}});
        Settings& p = make();
        p.right();
        p.left();
        EXPECT_EQ(p.shownTier(), stored);
        EXPECT_EQ(engine.qualityLevel, kUntouched);
        EXPECT_EQ(saved(keys::QualityLevel), stored);
    }
}

TEST_F(SettingsPanel, PictureButtonsStoreTheTierPlusOne) {
    struct Case {
        // A pointer to the method to press, so one loop can drive all three buttons.
        void (Settings::*press)();
        int stored, tier;
    };
    const Case cases[] = {{&Settings::SetLowQuality, 1, 0},
                          {&Settings::SetMediumQuality, 2, 1},
                          {&Settings::SetHighQuality, 3, 2}};
    // The store is empty, so the panel opens at tier 1, and the checks on the shown tier below
    // expect that 1 after each press.
    Settings& p = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        (p.*c.press)();
        EXPECT_EQ(saved(keys::QualityLevel), c.stored);
        EXPECT_EQ(engine.qualityLevel, c.tier);
        EXPECT_EQ(p.lowQualityImage->sprite, c.tier == 0 ? "on" : "off");
        EXPECT_EQ(p.mediumQualityImage->sprite, c.tier == 1 ? "on" : "off");
        EXPECT_EQ(p.highQualityImage->sprite, c.tier == 2 ? "on" : "off");
        // The picture buttons change the engine, the store and the sprites but not the arrows'
        // position: after the high button the engine is at 2 and the label still shows 1.
        EXPECT_EQ(p.shownTier(), 1);
        EXPECT_EQ(label(), 1);
    }
}

TEST_F(SettingsPanel, SoundSetsTheListenerVolumeAndMusicSwitchesOnlyTheMusic) {
    Settings& p = make();
    // The reference belongs to the scene of the first make(), so it is read only before the panel
    // is built again further down.
    const nw::AudioSource& music = *game::SoundManager::instance->bgAudioSource;
    EXPECT_TRUE(p.soundoff->activeSelf());  // empty store: both off at opening
    EXPECT_TRUE(p.musicoff->activeSelf());
    p.soundon->setActive(true);  // both states shown: the toggle still settles on one
    p.SetSound(1);
    EXPECT_FLOAT_EQ(nw::AudioListener::volume(), 1);
    EXPECT_TRUE(p.soundon->activeSelf());
    EXPECT_FALSE(p.soundoff->activeSelf());
    p.SetMusic(0);  // the effects go on; the music falls silent
    EXPECT_FLOAT_EQ(nw::AudioListener::volume(), 1);
    EXPECT_TRUE(music.mute);
    EXPECT_TRUE(p.musicoff->activeSelf());
    EXPECT_FALSE(p.musicon->activeSelf());
    // The fallback -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(saved(keys::MUSIC, -1), 0);
    EXPECT_EQ(saved(keys::Sound), 1);
    p.SetMusic(1);
    EXPECT_FALSE(music.mute);
    // Sound works on the global listener and music on the mute flag of its own source. Turning
    // sound off therefore leaves the flag false, and the music choice survives.
    p.SetSound(0);  // sound off silences everything, the music too
    EXPECT_FLOAT_EQ(nw::AudioListener::volume(), 0);
    EXPECT_FALSE(music.mute);
    EXPECT_TRUE(p.soundoff->activeSelf());
    EXPECT_FALSE(p.soundon->activeSelf());

    // The last presses left Sound at 0, so 1 is saved again for the new panel to open with both on
    // labels showing.
    save({{keys::Sound, 1}, {keys::MUSIC, 1}});
    Settings& reopened = make();
    EXPECT_TRUE(reopened.soundon->activeSelf());
    EXPECT_TRUE(reopened.musicon->activeSelf());
    reopened.Back();
    EXPECT_FALSE(reopened.gameObject().activeSelf());
}

TEST_F(SettingsPanel, EveryPressButBackClicks) {
    Settings& p = make();
    const nw::AudioSource& fx = *game::SoundManager::instance->soundsAudioSource;
    // Counting from here leaves out any sound played while the panel was opening.
    int before = fx.oneShotCount;
    // From tier 1, right() goes to 2 and left() comes back to 1, so both arrows are tested on a
    // real move.
    for (auto press : {&Settings::right, &Settings::left, &Settings::SetLowQuality,
                       &Settings::SetMediumQuality, &Settings::SetHighQuality})
        (p.*press)();
    p.SetSound(1);
    p.SetMusic(1);
    // Five presses from the loop and the two toggles make seven, one click each.
    EXPECT_EQ(fx.oneShotCount - before, 7);
    before = fx.oneShotCount;
    p.Back();
    EXPECT_EQ(fx.oneShotCount, before);
}

}  // namespace
}  // namespace menus_test
