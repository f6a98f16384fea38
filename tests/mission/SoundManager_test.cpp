// The shared sound manager: one instance across scene loads, one-shots on its effects source,
// and the music: each scene's cue, the tracks taking turns, the Music switch heard live in
// the mix while the effects go on, and the music kept under the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "game/progress/MusicCue.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Music.h"
#include "platform/store/PrefStore.h"
#include "scenes/SceneAudio.h"
#include "support/EngineFixture.h"

namespace {

using game::SoundManager;

class SoundManagerTest : public nw::test::EngineTest {};

TEST_F(SoundManagerTest, FirstInstanceSurvivesAndLaterCopiesGo) {
    engine.registerScene(0, "A", [](nw::Scene& s) { scenes::addSoundManager(s); });
    engine.registerScene(1, "B", [](nw::Scene& s) { scenes::addSoundManager(s); });
    engine.loadScene(0);
    step(1);
    nw::Ref<SoundManager> first = SoundManager::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject().scene().persistent());

    engine.loadScene(1);
    step(2);
    EXPECT_EQ(SoundManager::instance.get(), first.get());
    int managers = 0;
    for (auto* o : engine.allObjects())
        if (o && o->getComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1);
}

TEST_F(SoundManagerTest, OneShotsLayerAndAnEmptyClipPlaysNothing) {
    build([](nw::Scene& s) { scenes::addSoundManager(s); });
    SoundManager& sm = *SoundManager::instance;
    auto& fx = *sm.soundsAudioSource;
    sm.PlayOneShotClip(nullptr);
    EXPECT_EQ(fx.oneShotCount, 0);
    EXPECT_TRUE(fx.voices().empty());
    sm.PlayOneShotClip(sm.bipClip);
    sm.PlayOneShotClip(sm.buttonClickClip);
    EXPECT_EQ(fx.voices().size(), 2u);
    EXPECT_FLOAT_EQ(fx.voices()[0].volumeScale, 1.0f);

    sm.SetSoundFx(0.25f);
    sm.SetMusicFx(0.75f);
    EXPECT_FLOAT_EQ(fx.volume, 0.25f);
    EXPECT_FLOAT_EQ(sm.bgAudioSource->volume, 0.75f);

    // One-shots end on their own once their clip has played.
    step(30);
    EXPECT_TRUE(fx.voices().empty());
}

// A scene with the sound manager and a music cue of `tracks`.
class MusicTest : public SoundManagerTest {
protected:
    void cue(std::vector<std::string> tracks) {
        nw::AudioListener::setVolume(1);  // the Sound switch on, whatever ran before
        build([&](nw::Scene& s) {
            scenes::addSoundManager(s);
            s.create("music").addComponent<game::MusicCue>().tracks = tracks;
        });
    }
    // What the music source plays once `track` is rendered (on a worker) and cued.
    nw::AudioClipPtr playing(const std::string& track) {
        nw::musicTrack(track);  // waits for the worker
        step(2);
        const nw::AudioSource& music = *SoundManager::instance->bgAudioSource;
        return music.isPlaying() ? music.clip : nullptr;
    }
    // The loudest sample of the next tenth of a second of the mix.
    float mixPeak() {
        std::vector<float> out(2 * 4410, 0.0f);  // stereo
        mixer.mix(engine, out.data(), static_cast<int>(out.size() / 2));
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    nw::Mixer mixer;
};

TEST_F(MusicTest, EveryTrackLoopsWithoutASeam) {
    for (const std::string& name : nw::musicTrackNames()) {
        SCOPED_TRACE(name);
        nw::AudioClipPtr t = nw::musicTrack(name);
        ASSERT_TRUE(t);
        const std::vector<float>& x = t->samples;
        ASSERT_GT(t->length(), 8.0f);
        float steepest = 0, peak = 0;
        double energy = 0;
        for (size_t i = 1; i < x.size(); ++i) {
            steepest = std::max(steepest, std::fabs(x[i] - x[i - 1]));
            peak = std::max(peak, std::fabs(x[i]));
            energy += static_cast<double>(x[i]) * x[i];
        }
        EXPECT_LE(std::fabs(x.front() - x.back()), steepest) << "the loop's join is no jump";
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(std::sqrt(energy / static_cast<double>(x.size())), 0.05) << "audible";
    }
    EXPECT_EQ(nw::musicTrack("no such track"), nullptr);
}

TEST_F(MusicTest, CuesTakeTurnsAndATrackPlayingGoesOn) {
    nw::prefs().setInt(game::keys::MUSIC, 1);
    cue({"drive1", "drive2"});
    EXPECT_EQ(playing("drive1"), nw::musicTrack("drive1"));
    cue({"drive1", "drive2"});  // the mission restarted
    EXPECT_EQ(playing("drive2"), nw::musicTrack("drive2"));

    cue({"menu"});
    ASSERT_EQ(playing("menu"), nw::musicTrack("menu"));
    step(60);
    const double into = SoundManager::instance->bgAudioSource->voices().front().position;
    cue({"menu"});  // the menu again: the theme goes on where it was
    step(1);
    EXPECT_GE(SoundManager::instance->bgAudioSource->voices().front().position, into);
}

TEST_F(MusicTest, TheMusicSwitchIsHeardLiveAndTheEffectsGoOn) {
    nw::prefs().setInt(game::keys::MUSIC, 1);
    cue({"drive1"});
    ASSERT_TRUE(playing("drive1"));
    SoundManager& sm = *SoundManager::instance;
    sm.soundsAudioSource->volume = 0;  // the music alone first
    const float music = mixPeak();
    EXPECT_GT(music, 0.02f);

    sm.SetMusicOn(false);
    EXPECT_FLOAT_EQ(mixPeak(), 0) << "switched off: silent at once";
    sm.soundsAudioSource->volume = 1;
    sm.PlayOneShotClip(sm.buttonClickClip);
    EXPECT_GT(mixPeak(), 0.1f) << "the effects go on";

    sm.SetMusicOn(true);
    EXPECT_GT(mixPeak(), 0.02f);
    // Under the effects: a press stands out over the music.
    float click = 0;
    for (float v : sm.buttonClickClip->samples) click = std::max(click, std::fabs(v));
    EXPECT_LT(music, 0.6f * click);
}

TEST_F(MusicTest, StoredMusicOffStartsTheTrackSilent) {
    nw::prefs().setInt(game::keys::MUSIC, 0);
    cue({"menu"});
    ASSERT_TRUE(playing("menu"));
    EXPECT_TRUE(SoundManager::instance->bgAudioSource->mute);
    EXPECT_FLOAT_EQ(mixPeak(), 0);
}

}  // namespace
