// The one shared player of interface sounds (clicks, countdown beeps). The first one
// created becomes the instance and survives scene loads; later copies remove themselves.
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

    static nw::Ref<SoundManager> instance;

    void awake() override;
    void PlayOneShotClip(const nw::AudioClipPtr& clip);
    void SetSoundFx(float volume);
    void SetMusicFx(float volume);
};

// Plays the click on the shared manager, if one lives (every button press does this).
void playClick();

}  // namespace game
