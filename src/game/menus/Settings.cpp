// Settings panel: quality tiers by arrows and picture buttons, sound and music toggles.
#include "game/menus/Settings.h"

#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace game {

// Keeps the graphics tier, sound and music choices in the preferences and applies them as they
// change. start() reads the saved values and sets up the labels, arrows and icons. From then on
// right() and left() step i through the labels, while the picture buttons change the engine's tier
// without touching i. Both routes call markPresets(), which reads the tier back from the engine,
// so a tier has to be applied before the presets are marked.
void Settings::applyTier(int tier) {
    nw::prefs().setInt(keys::QualityLevel, tier);
    nw::Engine::current().qualityLevel = tier;
}

// The preset buttons show which one the engine's tier is, whichever control set it.
void Settings::markPresets() {
    const int tier = nw::Engine::current().qualityLevel;
    // The position in this array is the tier, so the order low, medium, high must be kept; an
    // unset image is skipped.
    const nw::Ref<nw::Image>* presets[] = {&lowQualityImage, &mediumQualityImage,
                                           &highQualityImage};
    for (int t = 0; t < 3; ++t)
        if (*presets[t]) (*presets[t])->sprite = t == tier ? spriteSelected : spriteNotSelected;
}

void Settings::showLabel(int index, bool on) {
    // start() asks for labels 0 to 2 however many are wired, and this check drops the ones that do
    // not exist.
    if (index >= 0 && index < labels()) setActive(qyality[static_cast<size_t>(index)], on);
}

void Settings::start() {
    auto& prefs = nw::prefs();
    i = prefs.getInt(keys::QualityLevel, keys::QualityLevelDefault);
    // Only the icon of the saved state is switched on here; its partner stays as the scene has it.
    if (prefs.getInt(keys::Sound) != 0)
        setActive(soundon, true);
    else
        setActive(soundoff, true);
    if (prefs.getInt(keys::MUSIC) != 0)
        setActive(musicon, true);
    else
        setActive(musicoff, true);
    switch (i) {
        case 2:
            applyTier(2);
            setActive(next, false);
            setActive(back, true);
            break;
        case 1:
            applyTier(1);
            setActive(back, true);
            break;
        case 0:
            applyTier(0);
            break;
        default:
            markPresets();
            return;  // a picture button's 3, or a stranger value: the labels stay
    }
    for (int t = 0; t < 3; ++t) showLabel(t, t == i);
    markPresets();
}

// With three labels and i = 1, label 1 goes off, i becomes 2, label 2 comes on, tier 2 is stored
// and applied, and the next arrow disappears.
void Settings::right() {
    // A stored value outside the labels (3, or a negative one) keeps the arrows still.
    if (i >= 0 && i < labels() - 1) {
        showLabel(i, false);
        ++i;
        showLabel(i, true);
    }
    // These checks run even when no step was made, so a press on the last of three labels just
    // applies tier 2 again.
    if (i == 2) {
        applyTier(2);
        setActive(next, false);
    }
    if (i == 1) {
        setActive(back, true);
        applyTier(1);
    }
    if (i == 0) applyTier(0);
    markPresets();
    playClick();
}

// The mirror of right(): going from 2 to 1 brings the next arrow back, and going from 1 to 0 hides
// the back arrow.
void Settings::left() {
    if (i >= 1 && i <= labels() - 1) {
        showLabel(i, false);
        --i;
        showLabel(i, true);
    }
    if (i == 0) {
        setActive(back, false);
        applyTier(0);
    }
    if (i == 1) {
        setActive(next, true);
        applyTier(1);
    }
    if (i == 2) applyTier(2);
    markPresets();
    playClick();
}

void Settings::pictureChoice(int stored, int tier) {
    nw::prefs().setInt(keys::QualityLevel, stored);
    nw::Engine::current().qualityLevel = tier;
    markPresets();
    playClick();
}

void Settings::SetLowQuality() {
    pictureChoice(1, 0);
}

void Settings::SetMediumQuality() {
    pictureChoice(2, 1);
}

void Settings::SetHighQuality() {
    pictureChoice(3, 2);
}

void Settings::SetSound(int sound) {
    playClick();
    auto& prefs = nw::prefs();
    prefs.setInt(keys::Sound, sound);
    const bool on = prefs.getInt(keys::Sound) != 0;
    setActive(soundon, on);
    setActive(soundoff, !on);
    // The argument is both the stored flag and the listener's volume, so 0 silences everything
    // heard through the listener.
    nw::AudioListener::setVolume(static_cast<float>(sound));
}

// The choice is saved and the icons change even when there is no SoundManager instance to tell.
void Settings::SetMusic(int sound) {
    playClick();
    auto& prefs = nw::prefs();
    prefs.setInt(keys::MUSIC, sound);
    const bool on = prefs.getInt(keys::MUSIC) != 0;
    setActive(musicon, on);
    setActive(musicoff, !on);
    // The switch is the music's alone: the effects stay as the Sound switch has them.
    if (SoundManager::instance) SoundManager::instance->SetMusicOn(on);
}

// Nothing is saved on closing, since each control has already stored its choice.
void Settings::Back() {
    gameObject().setActive(false);
}

const nw::WiringTable& Settings::wiring() {
    static const auto w = nw::Wiring<Settings>()
                              .ref(NW_NAMED(Settings, lowQualityImage))
                              .ref(NW_NAMED(Settings, mediumQualityImage))
                              .ref(NW_NAMED(Settings, highQualityImage))
                              .value(NW_NAMED(Settings, spriteSelected))
                              .value(NW_NAMED(Settings, spriteNotSelected))
                              .ref(NW_NAMED(Settings, next))
                              .ref(NW_NAMED(Settings, back))
                              .ref(NW_NAMED(Settings, soundon))
                              .ref(NW_NAMED(Settings, soundoff))
                              .ref(NW_NAMED(Settings, musicoff))
                              .ref(NW_NAMED(Settings, musicon))
                              .list(NW_NAMED(Settings, qyality))
                              .op(NW_NAMED(Settings, right))
                              .op(NW_NAMED(Settings, left))
                              .op(NW_NAMED(Settings, SetLowQuality))
                              .op(NW_NAMED(Settings, SetMediumQuality))
                              .op(NW_NAMED(Settings, SetHighQuality))
                              .op(NW_NAMED(Settings, SetSound))
                              .op(NW_NAMED(Settings, SetMusic))
                              .op(NW_NAMED(Settings, Back));
    return w.table();
}

}  // namespace game
