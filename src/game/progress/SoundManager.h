// The one shared player of interface sounds (clicks, countdown beeps, claims and purchases)
// and of the background music. The first one created becomes the instance and survives
// scene loads; later copies remove themselves. The music plays on its own source under the
// effects and is heard while the Music switch is on; the listener volume (the Sound
// switch) is over both.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class SoundManager final : public nw::Behaviour {
public:
    nw::Ref<nw::AudioSource> bgAudioSource;
    nw::Ref<nw::AudioSource> soundsAudioSource;
    nw::AudioClipPtr buttonClickClip;
    nw::AudioClipPtr coinPopClip;
    nw::AudioClipPtr coinPickClip;
    nw::AudioClipPtr bipClip;
    nw::AudioClipPtr beepClip;
    nw::AudioClipPtr claimClip;     // a prize, achievement or video reward taken
    nw::AudioClipPtr purchaseClip;  // a car bought

    static nw::Ref<SoundManager> instance;

    void awake() override;
    void PlayOneShotClip(const nw::AudioClipPtr& clip);
    void SetSoundFx(float volume);
    void SetMusicFx(float volume);

    // Loops `track` on the music source; the track already playing goes on undisturbed.
    // Whether it is heard follows the stored "MUSIC" switch.
    void PlayMusic(const nw::AudioClipPtr& track);
    // The Music switch, live: silences or brings back the music where it is.
    void SetMusicOn(bool on);
    // Scenes' music cues so far, for the cues that take turns between tracks.
    int musicCues = 0;
};

// Plays the click on the shared manager, if one lives (every button press does this).
void playClick();
// The claim and purchase sounds, on the shared manager.
void playClaim();
void playPurchase();

}  // namespace game
